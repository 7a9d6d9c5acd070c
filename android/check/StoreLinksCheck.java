package com.corvanta.game;

/** Run by android/check.sh: the store app's form of the addresses the game opens. */
public final class StoreLinksCheck {
    public static void main(String[] args) {
        String[][] cases = {
            {"https://play.google.com/store/apps/details?id=com.corvanta.game",
             "market://details?id=com.corvanta.game"},
            {"https://play.google.com/store/apps/details?id=com.corvanta.promo3&hl=en",
             "market://details?id=com.corvanta.promo3"},
            {"https://play.google.com/store/apps/details?id=", null},
            {"https://apps.apple.com/app/corvanta/id0000000000", null},
            {"https://www.facebook.com/corvanta", null},
            {null, null},
        };
        int failed = 0;
        for (String[] c : cases) {
            String got = StoreLinks.marketForm(c[0]);
            boolean ok = c[1] == null ? got == null : c[1].equals(got);
            if (!ok) {
                System.out.println("StoreLinks.marketForm(" + c[0] + ") = " + got + ", not " + c[1]);
                ++failed;
            }
        }
        System.out.println("StoreLinks: " + (cases.length - failed) + " of " + cases.length + " cases hold");
        System.exit(failed == 0 ? 0 : 1);
    }
}
