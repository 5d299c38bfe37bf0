package enginetest;

// A host class for the JNI bridge tests: static methods of each result kind, one that throws, and a
// native callback made from a Java thread of its own.
public final class JvmProbe {
  private static String last = "";

  private JvmProbe() {}

  public static String echo(String text, int number) { return text + "|" + number; }

  public static boolean isEven(int number) { return number % 2 == 0; }

  public static int twice(int number) { return 2 * number; }

  public static int utf16Length(String text) { return text.length(); }

  public static void record(String text, boolean flag, long big, float single, double precise) {
    last = text + "," + flag + "," + big + "," + single + "," + precise;
  }

  public static String last() { return last; }

  public static boolean fail() { throw new IllegalStateException("deliberate failure"); }

  public static native void nativeCallback(String value);

  public static native void nativeArrays(String[] texts, int[] numbers);

  public static void sendArrays() {
    nativeArrays(new String[] {"a", null, "\u00e9\ud83c\udfac"}, new int[] {3, -1, 2147483647});
    nativeArrays(null, new int[0]);
  }

  public static void callBackFromThread(final String value) throws InterruptedException {
    Thread thread = new Thread(() -> nativeCallback(value), "host-callback");
    thread.start();
    thread.join();
  }
}
