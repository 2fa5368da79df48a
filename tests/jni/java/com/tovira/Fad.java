package com.tovira;

/** The host's video-reward class; its native method is the game's. */
public class Fad {
    public static native void cshowtv(int amount, int kind);
}
