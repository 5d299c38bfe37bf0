package org.reelhaven.host;

// The bridge class as the phone's Java side has it, plus `drive`, which makes one native callback with
// fixed arguments on the calling thread or on a thread of its own (joined before it returns).
public final class AndroidJNI {
  private AndroidJNI() {}

  public static native void getMorePath(String path);
  public static native void isMoreAppShowFromService(boolean shown);
  public static native void isshowFullAdAtLevelScreenFromService(boolean shown);
  public static native void PauseView();
  public static native void ResumeView();
  public static native void getReward();
  public static native void SignInSuccessfully();
  public static native void SignOutSuccessfully();
  public static native void ScaleMyView(String number);
  public static native void FullAdClosedCallback(boolean closed);
  public static native void videoFailCallback();
  public static native void getMoreAppImgPath(String[] images, String[] links);
  public static native void getMoreAppBtnImgPath(String[] images, String[] links);
  public static native void getMoreAppExtras(int[] extras);

  public static void taskbarRemoveCallback() { Recorder.record("AndroidJNI.taskbarRemoveCallback()"); }

  public static void drive(String callback, boolean onOwnThread) throws InterruptedException {
    Runnable call = () -> call(callback);
    if (!onOwnThread) {
      call.run();
      return;
    }
    Thread thread = new Thread(call, "host-callback");
    thread.start();
    thread.join();
  }

  private static void call(String callback) {
    switch (callback) {
      case "getMorePath": getMorePath("/data/more/button.png"); break;
      case "isMoreAppShowFromService": isMoreAppShowFromService(true); break;
      case "isshowFullAdAtLevelScreenFromService": isshowFullAdAtLevelScreenFromService(true); break;
      case "PauseView": PauseView(); break;
      case "ResumeView": ResumeView(); break;
      case "getReward": getReward(); break;
      case "SignInSuccessfully": SignInSuccessfully(); break;
      case "SignOutSuccessfully": SignOutSuccessfully(); break;
      case "ScaleMyView": ScaleMyView("48"); break;
      case "FullAdClosedCallback": FullAdClosedCallback(true); break;
      case "videoFailCallback": videoFailCallback(); break;
      case "getMoreAppImgPath":
        getMoreAppImgPath(new String[] {"a.png", "b.png"}, new String[] {"https://a", null});
        break;
      case "getMoreAppBtnImgPath": getMoreAppBtnImgPath(new String[] {"btn.png"}, new String[] {"https://btn"}); break;
      case "getMoreAppExtras": getMoreAppExtras(new int[] {3, -1}); break;
      default: throw new IllegalArgumentException("no callback " + callback);
    }
  }
}
