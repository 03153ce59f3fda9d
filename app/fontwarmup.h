#pragma once

// The system's font list takes the app longer to read than anything else on its way to the
// first frame (parsing the font configuration and listing every font file), and nothing of it
// needs the window thread: a worker starts on it as soon as the application object exists, so
// that it is ready, or nearly, when the window first measures a text. The font database
// serialises its users, so a window that gets there first just waits for what is left.
namespace FontWarmUp {
void start();
} // namespace FontWarmUp
