package com.kivora.test;

/** A Java class for the bridge's tests: echoes, counts, throws and calls back from its threads. */
public final class JavaSide {
  private JavaSide() {}

  public static native void sendMessage(String object, String method, String message);

  public static String Echo(String text) { return text; }

  /** Characters as Java sees them, so that a round trip cannot hide a wrong conversion. */
  public static int CodePoints(String text) { return text.codePointCount(0, text.length()); }

  public static String ThreadName() { return Thread.currentThread().getName(); }

  public static boolean IsNull(String text) { return text == null; }

  public static String Describe(boolean flag, int number, long wide, float real, String text) {
    return flag + "," + number + "," + wide + "," + real + "," + text;
  }

  public static void Throw(String why) { throw new IllegalStateException(why); }
  public static boolean ThrowBool() { throw new IllegalStateException("bool"); }
  public static int ThrowInt() { throw new IllegalStateException("int"); }
  public static long ThrowLong() { throw new IllegalStateException("long"); }
  public static String ThrowString() { throw new IllegalStateException("string"); }

  /** Sends the text back as a message, from a Java thread of its own. */
  public static void SendBack(String object, String method, String text) {
    new Thread(() -> sendMessage(object, method, text), "JavaSide-sender").start();
  }

  /** Sends "0" to count - 1 as messages, from a Java thread of its own, pausing now and then. */
  public static void SendBurst(String object, String method, int count) {
    new Thread(() -> {
      for (int i = 0; i < count; ++i) {
        sendMessage(object, method, Integer.toString(i));
        if (i % 50 == 0) {
          try {
            Thread.sleep(1);
          } catch (InterruptedException e) {
            return;
          }
        }
      }
    }, "JavaSide-burst").start();
  }
}
