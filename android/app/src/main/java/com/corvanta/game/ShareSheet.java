package com.corvanta.game;

import android.app.Activity;
import android.content.Intent;

/** The phone's share sheet for a line of plain text. */
final class ShareSheet {
    private ShareSheet() {}

    static void show(Activity activity, String subject, String text) {
        Intent intent = new Intent();
        intent.setAction(Intent.ACTION_SEND);
        intent.setType("text/plain");
        intent.putExtra(Intent.EXTRA_SUBJECT, subject);
        intent.putExtra(Intent.EXTRA_TITLE, subject);
        intent.putExtra(Intent.EXTRA_TEXT, text);
        activity.startActivity(Intent.createChooser(intent, "Share"));
    }
}
