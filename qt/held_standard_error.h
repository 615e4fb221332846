// The standard error held in a file in memory while Qt opens its platform, written back in its order however
// the process ends meanwhile.
#pragma once

#include <QByteArray>
#include <QString>

namespace qt {

// From here on what reaches the standard error, from Qt and from the libraries it loads, is held, so that a
// line that explains it all can stand alone. What is held reaches the standard error in its order whenever
// the process ends before releaseStandardError(): through exit(), abort() or a fatal signal (a handler for
// each signal that would end it, as a user's Ctrl-C on a display that never answers does). First it puts
// /dev/null on any standard descriptor that is closed, which a file opened later would otherwise take. Holds
// nothing when the system has no file in memory to give.
void holdStandardError();

// How much has been held so far, and what was held between two such sizes.
qint64 heldSize();
QByteArray held(qint64 from, qint64 to);

// Writes out what was held and puts the standard error and the signals back as they were.
void releaseStandardError();

// Drops what was held, says the line on the standard error and ends the program with status 2.
[[noreturn]] void endWithLine(const QString& line);

} // namespace qt
