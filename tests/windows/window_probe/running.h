#pragma once

// What the probe reads of running programs, as another Win32 program under the same Wine: hexconv's window
// (found by its class, once shown), and the dialog window and message box of another program (an
// installer's). Each command prints what it reads and returns the probe's exit status.

namespace probe {

// Title, DPI, client size, client origin and frame on the screen, style; then each child in z (tab) order:
// "<id> <class> <left> <top> <width> <height> <flags> <text>".
int window();
// The text of the control with that id.
int text(const wchar_t* id);
// The id of the control with the focus ("window", "elsewhere").
int focus();
// The message box over the window: whether its owner is enabled, its title, text and buttons.
int report();
// The text of the window's tooltip while it is shown.
int tip();
// Asks the window to close, as its close box does.
int close();
// What a screen reader reads through oleacc of each child in z order:
// "<id> name|description|readonly <value>".
int accessible();
// Whether this Wine keeps the annotations of IAccPropServices, tried on a window of the probe's own: each
// call's HRESULT ("<call> 0x...") and the description that oleacc then reads ("read-back annotated" if kept).
int annotations();
// Once it prints "listening", the first live-region change that the window announces
// (EVENT_OBJECT_LIVEREGIONCHANGED): "liveregion <id> <the control's text>"; exits 1 after 30 s without.
int liveRegion();
// The input context of each edit box ("<id> context|none") of hexconv's window made, hidden, in the probe's
// own process: ImmGetContext answers for the windows of its caller's process only.
int inputContexts();

// The title of another program's visible dialog window (which no window owns), in brackets.
int dialog();
// That dialog window's controls, the page's among them: "<id> <text>".
int dialogControls();
// Another program's message box: title, text, buttons.
int message();
// Presses that message box's Retry button, whichever window has the keyboard.
int retry();
// An installer's pages, driven through their controls. Presses the button of that id, on the message box
// shown, else on the dialog window (its page's among them); exits 1 when it is disabled.
int press(const wchar_t* id);
// Whether that dialog window's check box or radio button is ticked: 1 or 0.
int checked(const wchar_t* id);
// Sets the text of that dialog window's control (the folder box).
int setText(const wchar_t* id, const wchar_t* text);
// Opens the file as a program reading it would, sharing its reading and writing but not its deletion, prints
// "holding", and keeps it open until it is ended, for at most 120 s.
int hold(const wchar_t* file);

} // namespace probe
