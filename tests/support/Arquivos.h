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

// What the system says of an error number (a full disk, a missing file), in
// the language of the environment the suite runs in: the program and the
// database engine pass the system's own words on.
QString TextoDoSistema(int erro);

} // namespace qv::teste
