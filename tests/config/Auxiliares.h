#pragma once
// Small helpers shared by the configuration tests.
#include "common/Erro.h"
#include "config/Configuracoes.h"
#include <QFile>
#include <QString>
#include <ostream>

// Readable QString values in the failure messages.
inline void PrintTo(const QString &s, std::ostream *os) {
    *os << '"' << s.toStdString() << '"';
}

namespace qv::teste {

inline void EscreveArquivo(const QString &caminho, const QByteArray &bytes) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw Erro(QStringLiteral("cannot write ") + caminho);
}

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
