package org.reelhaven.host;

import java.util.HashMap;
import java.util.Map;

// The desktop host's one line per request, on standard error beside the game's own log, and its answers
// after a wait in game time (the game calls `answer` on its main loop once the wait is over).
final class HostLog {
  private static final Map<Long, Runnable> WAITING = new HashMap<>();
  private static long nextTicket = 1;

  private HostLog() {}

  static void line(String text) {
    System.err.println("[host] " + text);
  }

  // Runs `answer` `seconds` of game time from now. It runs on the game's main loop, inside the wait's
  // callback: what it calls back still reaches the game through the main-thread queue, one frame later,
  // so runs repeat exactly (headless ones included) whatever the machine's load.
  static void later(double seconds, Runnable answer) {
    long ticket;
    synchronized (WAITING) {
      ticket = nextTicket++;
      WAITING.put(ticket, answer);
    }
    waitGameSeconds(seconds, ticket);
  }

  static native void waitGameSeconds(double seconds, long ticket);

  static void answer(long ticket) {
    Runnable answer;
    synchronized (WAITING) {
      answer = WAITING.remove(ticket);
    }
    if (answer != null) answer.run();
  }
}
