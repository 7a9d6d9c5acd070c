// Keeps the game library non-empty while its folders fill.
const char* CorvantaVersion() {
    return "0.1";
}
