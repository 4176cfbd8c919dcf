#pragma once
// The settings and the connection-error text the configuration tests give
// the start-up sequence.
#include "config/Configuracoes.h"
#include <QString>

namespace qv::teste {

// Settings with values unlike the shipped ones, so a test sees which was used.
inline Configuracoes ConfiguracoesDeTeste() {
    Configuracoes c;
    c.SenhaPadraoBanco = QStringLiteral("padrao-banco");
    c.SenhaAdministradorFirebird = QStringLiteral("adm-principal");
    c.SenhaAdministradorFirebirdAlternativa = QStringLiteral("adm-alternativa");
    return c;
}

inline const QString MensagemErroBD = QStringLiteral("Erro tentando conectar com o Banco de Dados");

} // namespace qv::teste
