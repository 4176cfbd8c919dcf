// New indexes go to the separate index space when the run found one: a
// filegroup on SQL Server, a tablespace on Oracle.
#include "Regras.h"

namespace qv::dialeto {

QString GrupoArquivosIndices(const QString &s, Traducao &) {
    return TrocaPrimeiroSemCaixa(s, QStringLiteral(";"), QStringLiteral(" ON VestraIndices;"));
}

QString EspacoTabelasIndices(const QString &s, Traducao &) {
    // The runner has already taken the ";" off an Oracle statement, so the
    // clause ends it.
    return s + QStringLiteral(" TABLESPACE VESTRAINDICES");
}

} // namespace qv::dialeto
