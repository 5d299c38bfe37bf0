# Android native build of the game library. Not buildable on the desktop machines; kept in step with the
# tree by tools/update-android-sources (a test fails when a source is missing here).
LOCAL_PATH := $(call my-dir)

include $(CLEAR_VARS)
LOCAL_MODULE := reelhaven_shared
LOCAL_MODULE_FILENAME := libreelhaven
LOCAL_CPPFLAGS := -std=c++20 -fexceptions -frtti
LOCAL_C_INCLUDES := $(LOCAL_PATH)/../../../Classes $(LOCAL_PATH)/../../..
LOCAL_LDLIBS := -llog -landroid -lz

# BEGIN SOURCES
LOCAL_SRC_FILES := hellocpp/main.cpp \
    ../../../Classes/Achievements.cpp \
    ../../../Classes/ActivityDesign.cpp \
    ../../../Classes/AndroidJNI.cpp \
    ../../../Classes/AppDelegate.cpp \
    ../../../Classes/BridgeGlobals.cpp \
    ../../../Classes/Character.cpp \
    ../../../Classes/CharacterHearts.cpp \
    ../../../Classes/CharacterIdle.cpp \
    ../../../Classes/CharacterOrders.cpp \
    ../../../Classes/CharacterWalk.cpp \
    ../../../Classes/ConfigDefaults.cpp \
    ../../../Classes/CreateLabel.cpp \
    ../../../Classes/Currency.cpp \
    ../../../Classes/DailyChallenge.cpp \
    ../../../Classes/DisplayNodes.cpp \
    ../../../Classes/DisplaySeams.cpp \
    ../../../Classes/EntryInterval.cpp \
    ../../../Classes/GameGlobals.cpp \
    ../../../Classes/Goals.cpp \
    ../../../Classes/GoogleAnalytics.cpp \
    ../../../Classes/ItemConfig.cpp \
    ../../../Classes/ItemDetails.cpp \
    ../../../Classes/LaunchGlobals.cpp \
    ../../../Classes/LevelPreparation.cpp \
    ../../../Classes/MultiLanguage.cpp \
    ../../../Classes/PathFinder/Graph.cpp \
    ../../../Classes/PathFinder/PathFinder.cpp \
    ../../../Classes/PathFinder/TraceQueue.cpp \
    ../../../Classes/Progress.cpp \
    ../../../Classes/SavedValues.cpp \
    ../../../Classes/SkeletonServices.cpp \
    ../../../Classes/Sounds.cpp \
    ../../../Classes/SplashScreen.cpp \
    ../../../Classes/StandInScene.cpp \
    ../../../Classes/StockIcons.cpp \
    ../../../Classes/TextFormat.cpp \
    ../../../Classes/TopPanel.cpp \
    ../../../Classes/TopPanelStock.cpp \
    ../../../Classes/Unlocks.cpp \
    ../../../Classes/VideoCooldown.cpp \
    ../../../Classes/VisualEffects.cpp \
    ../../../Classes/demoClass.cpp \
    ../../../engine/audio/Audio.cpp \
    ../../../engine/backends/headless/RecordingAudio.cpp \
    ../../../engine/core/AffineTransform.cpp \
    ../../../engine/core/AutoreleasePool.cpp \
    ../../../engine/core/Base64.cpp \
    ../../../engine/core/Color.cpp \
    ../../../engine/core/Inflate.cpp \
    ../../../engine/core/Ref.cpp \
    ../../../engine/core/Utf8.cpp \
    ../../../engine/core/Value.cpp \
    ../../../engine/director/Application.cpp \
    ../../../engine/director/Director.cpp \
    ../../../engine/director/View.cpp \
    ../../../engine/input/EventDispatcher.cpp \
    ../../../engine/input/EventListenerKeyboard.cpp \
    ../../../engine/input/EventListenerTouchOneByOne.cpp \
    ../../../engine/input/Touch.cpp \
    ../../../engine/particles/ParticleDefinition.cpp \
    ../../../engine/particles/ParticleSimulation.cpp \
    ../../../engine/particles/ParticleSystem.cpp \
    ../../../engine/particles/ParticleSystemQuad.cpp \
    ../../../engine/platform/Clock.cpp \
    ../../../engine/platform/Device.cpp \
    ../../../engine/platform/JavaHost.cpp \
    ../../../engine/platform/JniHelper.cpp \
    ../../../engine/platform/LaunchArguments.cpp \
    ../../../engine/platform/Log.cpp \
    ../../../engine/platform/LogCapture.cpp \
    ../../../engine/platform/MainThreadQueue.cpp \
    ../../../engine/platform/Random.cpp \
    ../../../engine/render/BlendFunc.cpp \
    ../../../engine/render/PngWriter.cpp \
    ../../../engine/render/Renderer.cpp \
    ../../../engine/render/SoftwareRasterizer.cpp \
    ../../../engine/render/SoftwareRenderer.cpp \
    ../../../engine/render/TextureImage.cpp \
    ../../../engine/render/TransitionOverlay.cpp \
    ../../../engine/resources/Animation.cpp \
    ../../../engine/resources/BinaryPropertyList.cpp \
    ../../../engine/resources/FileUtils.cpp \
    ../../../engine/resources/FontRegistry.cpp \
    ../../../engine/resources/GeometryText.cpp \
    ../../../engine/resources/Image.cpp \
    ../../../engine/resources/PropertyList.cpp \
    ../../../engine/resources/SpriteFrame.cpp \
    ../../../engine/resources/SpriteFrameCache.cpp \
    ../../../engine/resources/Texture2D.cpp \
    ../../../engine/resources/TextureArchive.cpp \
    ../../../engine/resources/TextureCache.cpp \
    ../../../engine/resources/TrueTypeFont.cpp \
    ../../../engine/scene/Button.cpp \
    ../../../engine/scene/ClippingNode.cpp \
    ../../../engine/scene/Label.cpp \
    ../../../engine/scene/Layer.cpp \
    ../../../engine/scene/LayerColor.cpp \
    ../../../engine/scene/Node.cpp \
    ../../../engine/scene/ProgressTimer.cpp \
    ../../../engine/scene/Scene.cpp \
    ../../../engine/scene/ScrollView.cpp \
    ../../../engine/scene/Sprite.cpp \
    ../../../engine/scene/TextLayout.cpp \
    ../../../engine/scene/TransitionScene.cpp \
    ../../../engine/scene/Widget.cpp \
    ../../../engine/skeleton/AnimationState.cpp \
    ../../../engine/skeleton/AtlasRegion.cpp \
    ../../../engine/skeleton/Bone.cpp \
    ../../../engine/skeleton/RegionAttachment.cpp \
    ../../../engine/skeleton/Skeleton.cpp \
    ../../../engine/skeleton/SkeletonAnimation.cpp \
    ../../../engine/skeleton/SkeletonAnimationData.cpp \
    ../../../engine/skeleton/SkeletonAtlas.cpp \
    ../../../engine/skeleton/SkeletonData.cpp \
    ../../../engine/skeleton/SkeletonJson.cpp \
    ../../../engine/skeleton/Skin.cpp \
    ../../../engine/skeleton/TimelineCurve.cpp \
    ../../../engine/skeleton/TrackEntry.cpp \
    ../../../engine/storage/StoreFile.cpp \
    ../../../engine/storage/UserDefault.cpp \
    ../../../engine/tiles/TMXLayer.cpp \
    ../../../engine/tiles/TMXMapInfo.cpp \
    ../../../engine/tiles/TMXMapResources.cpp \
    ../../../engine/tiles/TMXParser.cpp \
    ../../../engine/tiles/TMXTileDataDecoder.cpp \
    ../../../engine/tiles/TMXTiledMap.cpp \
    ../../../engine/tiles/TMXTilesetInfo.cpp \
    ../../../engine/time/Action.cpp \
    ../../../engine/time/ActionComposites.cpp \
    ../../../engine/time/ActionEase.cpp \
    ../../../engine/time/ActionInstant.cpp \
    ../../../engine/time/ActionInstants.cpp \
    ../../../engine/time/ActionInterval.cpp \
    ../../../engine/time/ActionIntervalColors.cpp \
    ../../../engine/time/ActionIntervalMoves.cpp \
    ../../../engine/time/ActionIntervalTransforms.cpp \
    ../../../engine/time/ActionManager.cpp \
    ../../../engine/time/ActionProgress.cpp \
    ../../../engine/time/Animate.cpp \
    ../../../engine/time/EaseFunctions.cpp \
    ../../../engine/time/Scheduler.cpp \

# END SOURCES

include $(BUILD_SHARED_LIBRARY)
