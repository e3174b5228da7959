package com.kivora;

import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStreamWriter;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.util.Random;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * The desktop stand-in for the phone's native side of the game's bridge. It answers every call the
 * way the game's own desktop bridge does (ads are available half of the time, a shown interstitial
 * closes at once, a shown rewarded video completes with its reward) and sends the ad services'
 * callbacks to "__kivapplication__" from a thread of its own, as the phone's services do.
 *
 * <p>Every call is recorded as one JSON line with its typed arguments, in the file named by the
 * system property "curio.bridge.record" (no file when it is unset). The property
 * "curio.bridge.ads" = "always" or "never" fixes the availability of ads; "curio.bridge.seed"
 * seeds the draws.
 */
public final class UBridge {
  private static final String RECEIVER = "__kivapplication__";
  private static final ExecutorService CALLBACKS = Executors.newSingleThreadExecutor(task -> {
    Thread thread = new Thread(task, "UBridge-callbacks");
    thread.setDaemon(true);
    return thread;
  });
  private static final Random DRAWS = makeDraws();
  private static final Writer RECORD = openRecord();

  private UBridge() {}

  /** The game's receiver of callback messages: queued there, delivered between frames. */
  public static native void sendMessage(String object, String method, String message);

  public static void ShowBanner(boolean isTop, String tag) { record("ShowBanner", isTop, tag); }
  public static void HideBanner() { record("HideBanner"); }

  public static void ShowInterstitialAdForTag(String tag) {
    record("ShowInterstitialAdForTag", tag);
    callBack("callback_didShowAdWithTag", tag, "callback_didHideAdWithTag", tag);
  }

  public static boolean IsInterstitialAdAvailableForTag(String tag) {
    record("IsInterstitialAdAvailableForTag", tag);
    return drawAvailability();
  }

  public static void ShowStaticInterstitialAdForTag(String tag) {
    record("ShowStaticInterstitialAdForTag", tag);
    callBack("callback_didShowAdWithTag", tag, "callback_didHideAdWithTag", tag);
  }

  public static boolean IsStaticInterstitialAdAvailableForTag(String tag) {
    record("IsStaticInterstitialAdAvailableForTag", tag);
    return drawAvailability();
  }

  public static void ShowIncentivizedAdForTag(String tag) {
    record("ShowIncentivizedAdForTag", tag);
    callBack("callback_didShowAdWithTag", tag, "callback_didCompleteAdWithTag", tag,
        "callback_didHideAdWithTag", tag);
  }

  public static boolean IsIncentivizedAdAvailableForTag(String tag) {
    record("IsIncentivizedAdAvailableForTag", tag);
    return drawAvailability();
  }

  public static void ShowGifAds(int x, int y, int rotate, float scale) { record("ShowGifAds", x, y, rotate, scale); }
  public static void HideGifAds() { record("HideGifAds"); }
  public static void QuitApp() { record("QuitApp"); }
  public static void RateByUrl() { record("RateByUrl"); }
  public static void TapticImpact(int type) { record("TapticImpact", type); }
  public static void Share(String imagePath) { record("Share", imagePath); }
  public static void FBShareImage(String hashTag, String imagePath) { record("FBShareImage", hashTag, imagePath); }
  public static void FBShareText(String text, String hashTag) { record("FBShareText", text, hashTag); }
  public static void AnalyticsCustom(String eventName, String parameters) { record("AnalyticsCustom", eventName, parameters); }

  public static void AnalyticsCustomSingleParam(String eventName, String parameter) {
    record("AnalyticsCustomSingleParam", eventName, parameter);
  }

  public static void UmengLevelStart(String level) { record("UmengLevelStart", level); }
  public static void UmengLevelFail(String level) { record("UmengLevelFail", level); }
  public static void UmengLevelFinish(String level) { record("UmengLevelFinish", level); }
  public static void UmengSetUserLevel(int levelNo) { record("UmengSetUserLevel", levelNo); }
  public static void ReYunTrackEvent(String eventName) { record("ReYunTrackEvent", eventName); }

  public static void SendEmail(String subject, String recipients, String emailBody) {
    record("SendEmail", subject, recipients, emailBody);
  }

  public static String GetChannel() {
    record("GetChannel");
    return "android_googleplay";
  }

  public static String GetUDID() {
    record("GetUDID");
    return "udid";
  }

  public static void Login() { record("Login"); }

  public static boolean IsLeaderboardSupported() {
    record("IsLeaderboardSupported");
    return false;
  }

  public static void ReportScoreToLeaderboard(long score, String boardId) { record("ReportScoreToLeaderboard", score, boardId); }
  public static void ShowLeaderboard() { record("ShowLeaderboard"); }
  public static void ShowAchievement() { record("ShowAchievement"); }
  public static void ReportAchievement(long score, String boardId) { record("ReportAchievement", score, boardId); }

  public static boolean IsNeedShowMoreGame() {
    record("IsNeedShowMoreGame");
    return false;
  }

  public static void MoreGameClick() { record("MoreGameClick"); }

  /** Sends (message name, argument) pairs in order from the callback thread. */
  private static void callBack(String... namesAndArguments) {
    CALLBACKS.execute(() -> {
      for (int i = 0; i + 1 < namesAndArguments.length; i += 2) {
        sendMessage(RECEIVER, namesAndArguments[i], namesAndArguments[i + 1]);
      }
    });
  }

  private static boolean drawAvailability() {
    String ads = System.getProperty("curio.bridge.ads", "");
    if (ads.equals("always")) return true;
    if (ads.equals("never")) return false;
    synchronized (DRAWS) {
      return DRAWS.nextBoolean();
    }
  }

  private static Random makeDraws() {
    String seed = System.getProperty("curio.bridge.seed");
    if (seed == null) return new Random();
    try {
      return new Random(Long.parseLong(seed));
    } catch (NumberFormatException e) {
      System.err.println("UBridge: curio.bridge.seed \"" + seed + "\" is no number; draws are unseeded");
      return new Random();
    }
  }

  private static Writer openRecord() {
    String path = System.getProperty("curio.bridge.record");
    if (path == null || path.isEmpty()) return null;
    try {
      return new OutputStreamWriter(new FileOutputStream(path, true), StandardCharsets.UTF_8);
    } catch (IOException e) {
      System.err.println("UBridge: cannot open the record " + path + ": " + e.getMessage());
      return null;
    }
  }

  private static void record(String method, Object... args) {
    if (RECORD == null) return;
    StringBuilder line = new StringBuilder("{\"method\":");
    quote(line, method);
    line.append(",\"args\":[");
    for (int i = 0; i < args.length; ++i) {
      if (i > 0) line.append(',');
      describe(line, args[i]);
    }
    line.append("],\"thread\":");
    quote(line, Thread.currentThread().getName());
    line.append("}\n");
    synchronized (RECORD) {
      try {
        RECORD.write(line.toString());
        RECORD.flush();
      } catch (IOException e) {
        System.err.println("UBridge: cannot write the record: " + e.getMessage());
      }
    }
  }

  /** One argument as {"type": its Java type, "value": its value}; a null string is String null. */
  private static void describe(StringBuilder line, Object arg) {
    line.append("{\"type\":\"").append(typeOf(arg)).append("\",\"value\":");
    if (arg == null) {
      line.append("null");
    } else if (arg instanceof String) {
      quote(line, (String) arg);
    } else {
      line.append(arg);
    }
    line.append('}');
  }

  private static String typeOf(Object arg) {
    if (arg instanceof Boolean) return "boolean";
    if (arg instanceof Integer) return "int";
    if (arg instanceof Long) return "long";
    if (arg instanceof Float) return "float";
    return "String";
  }

  private static void quote(StringBuilder line, String text) {
    line.append('"');
    for (int i = 0; i < text.length(); ++i) {
      char c = text.charAt(i);
      if (c == '"' || c == '\\') {
        line.append('\\').append(c);
      } else if (c < 0x20) {
        line.append(String.format("\\u%04x", (int) c));
      } else {
        line.append(c);
      }
    }
    line.append('"');
  }
}
