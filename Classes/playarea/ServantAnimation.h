#pragma once
// Timed work of a character: the scenes play a skeleton animation on one pose and wait for as long as it
// runs before the task ends.
class Character;

// Plays `animation` `times` times in a row on the pose (a Character::Pose); nothing when the character
// lacks that pose.
void playOnce(Character* who, int pose, const char* animation, int times);
// Seconds of one run of `animation` on the pose; 0 when the pose or the animation is missing.
float durationOn(Character* who, int pose, const char* animation);
