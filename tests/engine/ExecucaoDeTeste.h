#pragma once
// What the runner's tests share: a run state with short Portuguese labels,
// the text of the ledger's insert, and a whole run on any connection (the
// scripted fake, real Firebird) with the recording ports, a ledger key pair
// and the log read back from disk.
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
inline const QString InsereLivro =
    QStringLiteral("insert into GER_SQL_EXECUTADO (GUID_SQL, SQL_EXECUTADO, DTA_EXECUCAO)  values (:GUID, :SQL, :DTA)");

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

// A run of the runner on `conexao`, with the log in a directory of its own,
// which is the current directory while the run lasts.
struct ExecucaoDeTeste {
    ComponentesBanco banco;
    EstadoExecucao estado;
    AvisoGravado aviso;
    VisaoGravada visao;
    SistemaFalso sistema;
    ParChavesLivro chaves = GeraParChavesLivro();
    CifraLivro cifra{chaves.Publica};
    QTemporaryDir dir;
    QString anterior = QDir::currentPath();
    // The server's date for the validity check; the local date when empty.
    std::function<QDate()> dataServidor;
    // The signal the run sees as asking it to stop (0: none); none when empty.
    std::function<int()> sinal;

    ExecucaoDeTeste(std::unique_ptr<ConexaoBanco> conexao, int motor) : banco(std::move(conexao)) {
        MensagensDeTeste(estado);
        estado.BancoDados = motor;
        QDir::setCurrent(dir.path());
    }
    ~ExecucaoDeTeste() { QDir::setCurrent(anterior); }
    ExecucaoDeTeste(const ExecucaoDeTeste &) = delete;
    ExecucaoDeTeste &operator=(const ExecucaoDeTeste &) = delete;

    ResumoExecucao Roda(const QStringList &script) {
        estado.StringComandos = script;
        ContextoExecucao ctx{estado, banco, aviso, visao, sistema, cifra, dataServidor, sinal};
        return ExecutaScript(ctx);
    }
    QStringList Log() const { return LinhasDoLog(dir.filePath(estado.sPvNomeLog)); }
};

// A run on the scripted fake, on the day the fake's server date says.
struct ExecucaoRoteirizada : ExecucaoDeTeste {
    BancoRoteirizado *fake;

    explicit ExecucaoRoteirizada(int motor)
        : ExecucaoDeTeste(std::make_unique<BancoRoteirizado>(), motor),
          fake(static_cast<BancoRoteirizado *>(banco.SQLConnection.get())) {
        dataServidor = [] { return QDate(2026, 12, 20); };
        fake->Abre();
        fake->Limpa();
    }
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
