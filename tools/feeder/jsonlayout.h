#pragma once

#include <QByteArray>

// Lays out JSON text that is known to be valid without parsing it into objects, so that key order,
// number spelling and escapes stay exactly as written in the file.
namespace JsonLayout {

// All white space outside strings removed: the document on one line.
QByteArray compact(const QByteArray& json);
// One value per line, four spaces per level, lines ended by newline (LF or CR LF).
QByteArray indented(const QByteArray& json, const QByteArray& newline);
// A text that a JSON parser must reject, made from the start of a real document, as a transmission
// cut short would look.
QByteArray broken(const QByteArray& json);

} // namespace JsonLayout
