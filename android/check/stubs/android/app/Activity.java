package android.app;

import android.content.Intent;
import android.os.Bundle;
import android.view.Window;

public class Activity {
    protected void onCreate(Bundle savedInstanceState) {}
    public Window getWindow() { return new Window(); }
    public void startActivity(Intent intent) {}
    public void runOnUiThread(Runnable action) { action.run(); }
}
