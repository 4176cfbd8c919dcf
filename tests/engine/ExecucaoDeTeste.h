#pragma once
// What the runner's tests share: a run state with short Portuguese labels,
// the text of the ledger's insert, and a whole run on the scripted fake with
// the recording ports, a ledger key pair and the log read back from disk.
#include "engine/ExecutaScript.h"
#include "platform/Cifra.h"
#include "tests/support/Arquivos.h"
#include "tests/support/BancoRoteirizado.h"
#include "tests/support/Gravadores.h"
#include <QDir>
#include <QTemporaryDir>
#include <functional>

namespace qv::teste {

// The ledger's kept insert, as the runner prepares it.
inline const QString InsereLivro = QStringLiteral(
    "insert into GER_SQL_EXECUTADO (GUID_SQL, SQL_EXECUTADO, DTA_EXECUCAO)  values (:GUID, :SQL, :DTA)");

inline void MensagensDeTeste(EstadoExecucao &e) {
    e.iPvIdioma = 1;
    e.sPvMsgComando = QStringLiteral("Comando:");
    e.sPvMsgErro = QStringLiteral("Erro:");
    e.sPvMsgBase = QStringLiteral("Base");
    e.sPvMsgData = QStringLiteral("Data");
    e.sPvMsgFinalizado = QStringLiteral("fim");
    e.sPvMsgVersaoIncorreta = QStringLiteral("versao [%s] [%s]");
    e.sPvMsgErroAbrirLog = QStringLiteral("log nao abriu");
    e.sVersaoBanco = QStringLiteral("5.04");
    e.sPvReleaseAtual = QStringLiteral("0");
    e.sPvNomeLog = QStringLiteral("LogExecucao_teste.txt");
}

// A run on the scripted fake, with the log in a directory of its own.
struct ExecucaoRoteirizada {
    BancoRoteirizado *fake = nullptr;
    ComponentesBanco banco;
    EstadoExecucao estado;
    AvisoGravado aviso;
    VisaoGravada visao;
    SistemaFalso sistema;
    ParChavesLivro chaves = GeraParChavesLivro();
    CifraLivro cifra{chaves.Publica};
    QTemporaryDir dir;
    QString anterior = QDir::currentPath();

    explicit ExecucaoRoteirizada(int motor)
        : banco([this] {
              auto f = std::make_unique<BancoRoteirizado>();
              fake = f.get();
              return f;
          }()) {
        MensagensDeTeste(estado);
        estado.BancoDados = motor;
        QDir::setCurrent(dir.path());
        fake->Abre();
        fake->Limpa();
    }
    ~ExecucaoRoteirizada() { QDir::setCurrent(anterior); }

    // The signal the run sees as asking it to stop (0: none); none when empty.
    std::function<int()> sinal;

    ResumoExecucao Roda(const QStringList &script) {
        estado.StringComandos = script;
        ContextoExecucao ctx{estado, banco, aviso, visao, sistema, cifra, [] { return QDate(2026, 12, 20); }, sinal};
        return ExecutaScript(ctx);
    }
    QStringList Log() const { return LinhasDoLog(dir.filePath(estado.sPvNomeLog)); }
    // The statements sent for execution (prepared and direct), in order.
    QStringList Executados() const {
        QStringList r;
        for (const auto &ev : fake->Eventos())
            if (ev.tipo == BancoRoteirizado::Tipo::Preparado || ev.tipo == BancoRoteirizado::Tipo::Direto)
                r << ev.texto;
        return r;
    }
    int Aberturas() const {
        int n = 0;
        for (const auto &ev : fake->Eventos()) n += ev.tipo == BancoRoteirizado::Tipo::Abertura;
        return n;
    }
};

} // namespace qv::teste
