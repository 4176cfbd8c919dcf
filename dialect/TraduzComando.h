#pragma once
// Rewrites one Oracle-flavoured statement for the connected engine, by an
// ordered chain of textual rules with read-only catalogue look-ups on SQL2.
#include "common/EstadoExecucao.h"
#include "platform/PortaBanco.h"
#include <QString>

namespace qv {

// What the translation reads and changes besides the statement: the run
// state (BancoDados, bPvVestraIndices, MostraErro, ContaIndicesDB2), the
// second dataset for catalogue queries and the connection (whose datasets
// one rule closes).
struct ContextoTraducao {
    EstadoExecucao &estado;
    ConjuntoDados &SQL2;
    ConexaoBanco &SQLConnection;
};

// Returns the translated statement. On entry bAtualizaNullFlag, bPermiteNulo
// and bIgnoraComando are set false and sTabelaReorg empty; sColuna and sTabela
// keep what they held. Raises qv::Erro for a precision or scale that does not
// convert and for a failing catalogue query.
QString TraduzComando(ContextoTraducao &ctx, const QString &sComando, QString &sColuna, QString &sTabela,
                      bool &bAtualizaNullFlag, bool &bPermiteNulo, bool &bIgnoraComando, QString &sTabelaReorg);

} // namespace qv
