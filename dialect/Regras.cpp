/*
 * Leaves the dataset open on the row found, for the calling rule to read, and fits names to 18
 * characters.
 */
#include "Regras.h"

namespace qv::dialeto {

bool ConsultaCatalogo(ConjuntoDados &SQL2, const QString &texto) {
    SQL2.Fecha();
    SQL2.DefineTexto(texto);
    SQL2.Abre();
    return SQL2.TemLinha();
}

QString Ajusta18(const QString &nome) {
    QString n = nome;
    if (n.size() > 18) n = ApagaTodos(n, QStringLiteral("_"));
    if (n.size() > 18) n = n.right(18);
    return n;
}

} // namespace qv::dialeto
