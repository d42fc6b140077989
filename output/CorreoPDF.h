#pragma once
// The mail prompt the PDF tools ask before a document is mailed (address,
// subject, message; false when the user does not send). The window lives
// with the report windows; the program installs it at start. Without one,
// the viewer offers no mail button and a mail that asks first is not sent.

#include <QString>

#include <functional>

using TPreguntaCorreoPDF = std::function<bool(QString& direccion, QString& asunto, QString& mensaje)>;
TPreguntaCorreoPDF& PreguntaCorreoPDF();
