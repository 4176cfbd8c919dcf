#pragma once
// Reading the site's 8-bit text files: the bytes are taken as UTF-8 when they
// are valid UTF-8 and as Windows-1252 otherwise, so files written on the old
// Windows installations read the same as new ones.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qv {

QString DecodificaTexto(const QByteArray &bytes);
// A regular file exists at this path (a directory does not count).
bool ArquivoExiste(const QString &caminho);
// The lines of a file, split as LinhasDoTexto splits them. Raises Erro when
// the file cannot be opened or read.
QStringList LeLinhasArquivo(const QString &caminho);
// The first line of a file ("" for an empty file). Raises as above.
QString LePrimeiraLinha(const QString &caminho);

} // namespace qv
