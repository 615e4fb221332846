// The application's set-up before the window is built: its name, Qt's own texts in Korean, the font.
#pragma once

namespace qt {

// Name, version and desktop id of the running application.
void describeApplication();

// Qt's own texts (the report's button, the text boxes' context menu) in Korean, as is the whole window,
// whatever the locale.
void translateToolkitToKorean();

// Makes the window's font the application's before the window is built, so that no control lays out text
// in another font first. The tooltips and the error report keep the desktop's font, with the built-in one
// behind it for their Hangul.
void useProgramFont();

} // namespace qt
