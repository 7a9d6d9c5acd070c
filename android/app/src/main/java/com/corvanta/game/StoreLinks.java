package com.corvanta.game;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;

/**
 * Store pages. A Play Store web address opens in the store app when the phone has it
 * ("market://details?id=..."), which is where a player rates or installs; any other address,
 * or a phone without the store, opens in the browser.
 */
final class StoreLinks {
    private static final String PLAY_WEB = "https://play.google.com/store/apps/details?id=";

    private StoreLinks() {}

    /** The store app's form of a Play Store web address, or null for any other address. */
    static String marketForm(String url) {
        if (url == null || !url.startsWith(PLAY_WEB)) return null;
        String id = url.substring(PLAY_WEB.length());
        int end = id.indexOf('&');
        if (end >= 0) id = id.substring(0, end);
        return id.isEmpty() ? null : "market://details?id=" + id;
    }

    static boolean open(Activity activity, String url) {
        String market = marketForm(url);
        if (market != null && view(activity, market)) return true;
        return view(activity, url);
    }

    private static boolean view(Activity activity, String address) {
        Intent intent = new Intent(Intent.ACTION_VIEW, Uri.parse(address));
        intent.addFlags(Intent.FLAG_ACTIVITY_NEW_TASK);
        try {
            activity.startActivity(intent);
            return true;
        } catch (ActivityNotFoundException e) {
            return false;
        }
    }
}
