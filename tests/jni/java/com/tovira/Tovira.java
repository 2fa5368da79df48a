package com.tovira;

/** A stand-in for the phone's host: records each call and answers as a host would. */
public class Tovira {
    private static final StringBuilder calls = new StringBuilder();

    private static synchronized void record(String call) {
        calls.append(call).append('\n');
    }

    /** The calls since the previous take, one a line. */
    public static synchronized String takeCalls() {
        String taken = calls.toString();
        calls.setLength(0);
        return taken;
    }

    public static void c2d_showBanner() { record("c2d_showBanner"); }
    public static void c2d_hideBanner() { record("c2d_hideBanner"); }
    public static void c2d_fullad() { record("c2d_fullad"); }
    public static void c2d_exit() { record("c2d_exit"); }
    public static void c2d_moregames() { record("c2d_moregames"); }
    public static void c2d_android_comment(String text) { record("c2d_android_comment " + text); }
    public static int c2d_get_ismusic() { record("c2d_get_ismusic"); return 1; }
    public static boolean c2d_is_showMore() { record("c2d_is_showMore"); return true; }

    /**
     * Plays the "video" and pays its reward from a thread of its own, as a video SDK does:
     * "0" pays 100 coins, "1" a dial spin, "2" five moves from the daily allowance. The call
     * returns once the reward has been delivered.
     */
    public static void c2d_fullad_TV(String placement) throws InterruptedException {
        record("c2d_fullad_TV " + placement);
        final int amount = placement.equals("0") ? 100 : placement.equals("1") ? 1 : 5;
        final int kind = placement.equals("0") ? 0 : placement.equals("1") ? 2 : 3;
        Thread player = new Thread(() -> Fad.cshowtv(amount, kind), "video-sdk");
        player.start();
        player.join();
    }

    /** A host method that fails: the game must carry on. */
    public static int c2d_broken() { throw new IllegalStateException("host trouble"); }
}
