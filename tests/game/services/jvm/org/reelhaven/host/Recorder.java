package org.reelhaven.host;

import java.util.ArrayList;
import java.util.List;

// What the recording host classes were asked, one "Class.method(arguments)" line per call.
public final class Recorder {
  private static final List<String> CALLS = new ArrayList<>();
  private static boolean newVersion = false;

  private Recorder() {}

  static synchronized void record(String call) {
    CALLS.add(call);
  }

  // Every call since the last take, one a line, and forgets them.
  public static synchronized String take() {
    String all = String.join("\n", CALLS);
    CALLS.clear();
    return all;
  }

  public static synchronized void setNewVersion(boolean installed) {
    newVersion = installed;
  }

  static synchronized boolean newVersion() {
    return newVersion;
  }
}
