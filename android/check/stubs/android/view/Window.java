package android.view;

public class Window {
    public WindowManager.LayoutParams getAttributes() { return new WindowManager.LayoutParams(); }
    public void setAttributes(WindowManager.LayoutParams a) {}
    public View getDecorView() { return new View(); }
}
