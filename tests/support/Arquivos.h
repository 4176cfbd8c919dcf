#pragma once
// The files a test writes, and the run's log read back from disk.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qv::teste {

// Writes `bytes` to `caminho`, replacing what was there. Raises qv::Erro
// naming the file and the cause when it cannot, so the test stops there
// instead of going on with settings it never wrote.
void EscreveArquivo(const QString &caminho, const QByteArray &bytes);

// The log's lines without their CR LF. A log that does not open fails the
// test and reads as the one line "<no log file>"; a last line without CR LF
// is followed by the line "<last line without CR LF>": either way no
// comparison with the lines a test expects can pass.
QStringList LinhasDoLog(const QString &caminho);

} // namespace qv::teste
