#pragma once
// What the fault tests' runs share: settings of their own (secrets no other
// file holds, so an output can be searched for them) and a whole run through
// the run start as the window and the terminal program make it, on real
// Firebird, with the log in a directory of its own.
#include "app/core/CatalogoMensagens.h"
#include "app/core/InicioExecucao.h"
#include "common/Motor.h"
#include "config/Configuracoes.h"
#include "platform/Cifra.h"
#include "platform/ConexaoQt.h"
#include "tests/support/Arquivos.h"
#include "tests/support/Gravadores.h"
#include <QDir>
#include <QTemporaryDir>

namespace qv::falhas {

struct Segredos {
    QString banco = QStringLiteral("Banco-Segredo-8141");
    QString administrador = QStringLiteral("Sysdba-Segredo-2293");
    QString alternativa = QStringLiteral("Sysdba-Alternativa-6620");
    QStringList Todos() const { return {banco, administrador, alternativa}; }
};

// quorvane.ini with these secrets and a fresh ledger key, in `dir`.
inline QString EscreveIni(const QString &dir, const Segredos &s = {}) {
    const QString caminho = dir + QStringLiteral("/quorvane.ini");
    teste::EscreveArquivo(caminho, QStringLiteral("[Banco]\nSenhaPadrao=%1\n[Firebird]\nSenhaAdministrador=%2\n"
                                                  "SenhaAdministradorAlternativa=%3\n[Livro]\nChavePublica=%4\n")
                                       .arg(s.banco, s.administrador, s.alternativa, GeraParChavesLivro().Publica)
                                       .toUtf8());
    return caminho;
}

// One run of a script on a Firebird database (a file, or an address through
// a server), as the Execute button starts it in an automatic run: the run
// state has the window's creation defaults and the Portuguese texts, so the
// log goes to the current directory, which is the rodada's own.
struct Rodada {
    explicit Rodada(const QString &baseDados) {
        QDir::setCurrent(dir.path());
        config = Configuracoes::Carrega(EscreveIni(dir.path(), segredos));
        estado.sPvUsuarioOracle = QStringLiteral("QRX");
        estado.SenhadoBanco = config.SenhaPadraoBanco;
        estado.iPvIdioma = 1;
        PreencheMensagens(estado, 1);
        estado.BancoDados = MotorInterbase;
        estado.BaseDados = baseDados;
        estado.UsuarioPadraoFirebird = true;
        estado.bExecucaoAutomatica = true;
    }
    ~Rodada() { QDir::setCurrent(anterior); }

    ResultadoExecucao Roda(const QStringList &script) {
        AmbienteExecucao a{estado, banco, config, aviso, visao, sistema, [script] { return script; }};
        return IniciaExecucao(a);
    }
    QStringList Log(const ResultadoExecucao &r) const { return teste::LinhasDoLog(r.CaminhoLog); }

    QTemporaryDir dir;
    QString anterior = QDir::currentPath();
    Segredos segredos;
    Configuracoes config;
    EstadoExecucao estado;
    ComponentesBanco banco{std::make_unique<ConexaoQt>()};
    teste::AvisoGravado aviso;
    teste::VisaoGravada visao;
    teste::SistemaFalso sistema;
};

// "{GUID_<key>}" for a short name, in the form the script writes its keys.
inline QString Chave(int n) {
    return QStringLiteral("F%1-AAAA-4BBB-8CCC-000000000000").arg(n, 7, 10, QLatin1Char('0'));
}

} // namespace qv::falhas
