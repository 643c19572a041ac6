#pragma once

#include <QtGlobal>

class QMessageLogContext;
class QString;

// Process-wide Qt message handler: one line "LEVEL|hh:mm:ss.zzz|file,line|text" per message.
void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& msg);
