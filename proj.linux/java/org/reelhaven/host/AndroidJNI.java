package org.reelhaven.host;

// The bridge class: the game's native callbacks (bound by the desktop runner) and the one method the
// game calls on it.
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

  public static void taskbarRemoveCallback() {
    HostLog.line("taskbarRemoveCallback");
  }
}
