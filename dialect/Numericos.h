#pragma once
// NUMERIC columns of a CREATE statement mapped by their precision and scale:
// every NUMERIC written after a blank and followed by its size is looked at;
// all other characters are copied unchanged and in order. A precision or
// scale that has to be read and is not a decimal integer raises qv::Erro.
#include <QString>

namespace qv {

// DB2: SMALLINT up to precision 4, INTEGER up to 9, DOUBLE for a scale other
// than 0; larger precisions with scale 0 stay NUMERIC.
QString ConverteNumerico(const QString &sComando);
// Firebird: SMALLINT for precision up to 4 with scale 0; the rest stays.
QString ConverteNumericoInteiro(const QString &sComando);

} // namespace qv
