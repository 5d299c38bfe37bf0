// The SDL window, renderer, input and audio backends live in this folder.
