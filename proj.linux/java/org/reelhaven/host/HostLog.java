package org.reelhaven.host;

// The desktop host's one line per request, on standard error beside the game's own log.
final class HostLog {
  private HostLog() {}

  static void line(String text) {
    System.err.println("[host] " + text);
  }

  // Runs `answer` on a thread of its own after `millis`, as the phone's services answer later and from
  // their own threads.
  static void later(long millis, Runnable answer) {
    Thread thread = new Thread(() -> {
      try {
        Thread.sleep(millis);
      } catch (InterruptedException e) {
        return;
      }
      answer.run();
    }, "host-answer");
    thread.setDaemon(true);
    thread.start();
  }
}
