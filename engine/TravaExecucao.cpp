#include "TravaExecucao.h"
#include "platform/Processo.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSysInfo>
#include <QThread>

namespace qv {

namespace {

struct Textos {
    Q_DECLARE_TR_FUNCTIONS(TravaExecucao)
};

// The holders' records, one variable a row, read with the server's view of
// their attachments. MON$ tables show every attachment to SYSDBA (and each
// user its own).
const QString ConsultaDonos =
    QStringLiteral("select v.MON$ATTACHMENT_ID, a.MON$REMOTE_ADDRESS, v.MON$VARIABLE_NAME, v.MON$VARIABLE_VALUE "
                   "from MON$CONTEXT_VARIABLES v join MON$ATTACHMENTS a on a.MON$ATTACHMENT_ID = v.MON$ATTACHMENT_ID "
                   "where v.MON$VARIABLE_NAME starting with 'QUORVANE-TRAVA-' order by v.MON$ATTACHMENT_ID");

// How long a lock whose holder's attachment was ended may still be refused
// (the server rolls that attachment's transaction back as it ends it: at
// once, as measured on Firebird 3).
constexpr int MsEsperaLiberacao = 10000;
constexpr int MsEntreTentativas = 100;

std::vector<DonoTrava> LeDonos(ConexaoBanco &conexao) {
    std::vector<DonoTrava> donos;
    try {
        auto c = conexao.CriaConjunto();
        c->DefineTexto(ConsultaDonos);
        c->Abre();
        for (; c->TemLinha(); c->Proxima()) {
            const qint64 anexacao = c->CampoInteiro(QStringLiteral("MON$ATTACHMENT_ID"));
            if (donos.empty() || donos.back().Anexacao != anexacao) {
                donos.emplace_back();
                donos.back().Anexacao = anexacao;
                donos.back().Endereco = c->CampoTexto(QStringLiteral("MON$REMOTE_ADDRESS")).trimmed();
            }
            DonoTrava &d = donos.back();
            const QString nome = c->CampoTexto(QStringLiteral("MON$VARIABLE_NAME")).trimmed();
            const QString valor = c->CampoTexto(QStringLiteral("MON$VARIABLE_VALUE"));
            if (nome == u"QUORVANE-TRAVA-MAQUINA") d.Maquina = valor;
            else if (nome == u"QUORVANE-TRAVA-PROCESSO") d.Processo = valor;
            else if (nome == u"QUORVANE-TRAVA-PROGRAMA") d.Programa = valor;
            else if (nome == u"QUORVANE-TRAVA-DESDE") d.Desde = QDateTime::fromString(valor, Qt::ISODate);
            else if (nome == u"QUORVANE-TRAVA-IDENTIDADE") d.Identidade = valor;
        }
    } catch (const Erro &) {
        // No monitoring tables (InterBase), or no right to read them: the
        // holder stays unnamed, as it was before it recorded itself.
        donos.clear();
    }
    return donos;
}

// `tenta` again while it finds the lock held, for a bounded time.
template <typename F> TravaExecucao::Estado AteLiberar(F tenta) {
    QElapsedTimer relogio;
    relogio.start();
    TravaExecucao::Estado estado = tenta();
    while (estado == TravaExecucao::Estado::Ocupada && relogio.elapsed() < MsEsperaLiberacao) {
        QThread::msleep(MsEntreTentativas);
        estado = tenta();
    }
    return estado;
}

QString Literal(QString texto) {
    return QLatin1Char('\'') + texto.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString SemTrava(const QString &porque) {
    return Textos::tr("%1: this update runs without the lock that keeps a second update of the same "
                      "database out. Make sure no other update of it is running.")
        .arg(porque);
}

QString AteOLivro(const QString &porque) {
    return Textos::tr("%1: this update takes the lock that keeps a second update of the same database "
                      "out once its script has made the ledger and its primary key. Until then, make "
                      "sure no other update of it is running.")
        .arg(porque);
}

// Why the lock can be neither taken nor found held. At a run's start the
// run does not begin (`Mensagem` says so); once the script has made the
// ledger, the run goes on without the lock (`porque`).
class ErroDaTrava : public Erro {
public:
    ErroDaTrava(const QString &porque, const QString &separador)
        : Erro(porque + separador + Textos::tr("Nothing was done.")), porque_(porque) {}
    const QString &Porque() const { return porque_; }

private:
    QString porque_;
};

void ExecutaEncerramento(ConexaoBanco &conexao, const DonoTrava &d, const QString &apaga) {
    try {
        conexao.ExecutaDireto(apaga);
    } catch (const Erro &x) {
        throw ErroDaTrava(Textos::tr("The run lock is held by %1, whose connection could not be ended: %2. "
                                     "End it on the server as SYSDBA (delete from MON$ATTACHMENTS where "
                                     "MON$ATTACHMENT_ID = %3), then start again.")
                              .arg(d.Descricao(), x.Mensagem())
                              .arg(d.Anexacao),
                          QStringLiteral("\n"));
    }
}

// Ends the holder's attachment, and with `todoOProcesso` first every other
// one of its process (the run's own connection, which may hold a statement
// and its record uncommitted, and would keep their rows from the run that
// finishes the update): the process id of its identity, which the server
// saw the lock's attachment come from too, with the same program, host and
// address. Only for a process known to have ended, whose id no process has.
void Encerra(ConexaoBanco &conexao, const DonoTrava &d, bool todoOProcesso) {
    bool ok = false;
    const qint64 pid = d.Identidade.section(QLatin1Char(':'), 2, 2).toLongLong(&ok);
    if (todoOProcesso && ok)
        ExecutaEncerramento(
            conexao, d,
            QStringLiteral(
                "delete from MON$ATTACHMENTS o where o.MON$ATTACHMENT_ID <> CURRENT_CONNECTION and o.MON$REMOTE_PID "
                "= %2 and exists (select 1 from MON$ATTACHMENTS d where d.MON$ATTACHMENT_ID = %1 and "
                "d.MON$REMOTE_PID = %2 and o.MON$REMOTE_PROCESS is not distinct from d.MON$REMOTE_PROCESS and "
                "o.MON$REMOTE_HOST is not distinct from d.MON$REMOTE_HOST and substring(o.MON$REMOTE_ADDRESS from 1 "
                "for position('/' in o.MON$REMOTE_ADDRESS)) is not distinct from substring(d.MON$REMOTE_ADDRESS "
                "from 1 for position('/' in d.MON$REMOTE_ADDRESS)))")
                .arg(d.Anexacao)
                .arg(pid));
    ExecutaEncerramento(conexao, d,
                        QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = %1").arg(d.Anexacao));
}

} // namespace

QString DonoTrava::Descricao() const {
    QString texto = Textos::tr("process %1 of %2 on host %3")
                        .arg(Processo.isEmpty() ? QStringLiteral("?") : Processo,
                             Programa.isEmpty() ? Textos::tr("a program") : Programa,
                             Maquina.isEmpty() ? QStringLiteral("?") : Maquina);
    if (!Endereco.isEmpty()) texto += QStringLiteral(" (%1)").arg(Endereco);
    if (Desde.isValid())
        texto += Textos::tr(", since %1 UTC").arg(Desde.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    return texto + Textos::tr(", the server's attachment %1").arg(Anexacao);
}

QString DescreveDonos(const std::vector<DonoTrava> &donos) {
    QStringList textos;
    for (const DonoTrava &d : donos) textos << d.Descricao();
    return textos.join(QStringLiteral("; "));
}

QString RegistroDoDono(const DonoTrava &dono) {
    // A context variable holds 255 characters: a longer program path keeps its end.
    const auto variavel = [](const char *nome, const QString &valor) {
        return QStringLiteral("x = rdb$set_context('USER_SESSION', 'QUORVANE-TRAVA-%1', %2);\n")
            .arg(QLatin1String(nome), Literal(valor.right(255)));
    };
    return QStringLiteral("execute block as declare x integer; begin\n") + variavel("MAQUINA", dono.Maquina) +
           variavel("PROCESSO", dono.Processo) + variavel("PROGRAMA", dono.Programa) +
           variavel("DESDE", dono.Desde.toUTC().toString(Qt::ISODate)) + variavel("IDENTIDADE", dono.Identidade) +
           QStringLiteral("end");
}

QString TravaExecucao::AvisoEncerrados() const {
    if (encerrados_.empty()) return {};
    return Textos::tr("The run lock was held by %1, which no longer runs on this machine: its connection was "
                      "left on the server (after a lost network, say). This run ended that connection and took "
                      "the lock.")
        .arg(DescreveDonos(encerrados_));
}

TravaExecucao::Estado TravaExecucao::TomaDepoisDoLivro(ConexaoBanco &principal) {
    try {
        return Toma(principal, false);
    } catch (const ErroDaTrava &x) {
        motivo_ = SemTrava(x.Porque());
        return Estado::SemTrava;
    }
}

void TravaExecucao::AbreAntes(ConexaoBanco &principal) {
    Solta();
    if (!principal.ArquivoSoDesteProcesso()) return;
    conexao_ = principal.NovaConexao();
    if (!conexao_) return;
    try {
        conexao_->Abre();
    } catch (const Erro &) {
        conexao_.reset();
    }
}

TravaExecucao::Estado TravaExecucao::Toma(ConexaoBanco &principal, bool arquivoEmbutido) {
    // An embedded file's lock is the connection AbreAntes opened, as it is.
    const bool aberta = arquivoEmbutido && conexao_;
    if (!aberta) Solta();
    motivo_.clear();
    aguardaLivro_ = false;
    donos_.clear();
    encerrados_.clear();
    donoVivoAqui_ = false;
    if (!aberta) conexao_ = principal.NovaConexao();
    if (!conexao_) {
        motivo_ = SemTrava(Textos::tr("This connection cannot open a second one for the run lock"));
        return Estado::SemTrava;
    }

    // Only a row committed by hand would be found: a run's lock row is never
    // committed, and uncommitted rows of others are not read. The run's own
    // connection asks, so a database without a ledger (every first run of an
    // update that creates it) costs no second attachment, except an embedded
    // file's, whose lock needs no ledger.
    bool achou = false;
    try {
        achou = LinhaDaTravaGravada(principal);
    } catch (const Erro &x) {
        if (!arquivoEmbutido) {
            Solta();
            motivo_ = AteOLivro(Textos::tr("This database has no ledger %1 yet (%2)").arg(NomeDoLivro, x.Mensagem()));
            aguardaLivro_ = true;
            return Estado::SemTrava;
        }
    }
    if (achou) {
        Solta();
        throw ErroDaTrava(Textos::tr("The ledger %2 holds a committed row with the run lock's "
                                     "reserved key %1, which no run of this program writes: it keeps every update "
                                     "out. Delete it (%3) and start the update again.")
                              .arg(ChaveTravaExecucao, NomeDoLivro, ComandoQueApagaATrava()),
                          QStringLiteral(" "));
    }

    try {
        if (!aberta) conexao_->Abre();
    } catch (const Erro &x) {
        Solta();
        throw ErroDaTrava(
            Textos::tr("The run lock needs a second connection to the database, which could not be opened: %1")
                .arg(x.Mensagem()),
            QStringLiteral("\n"));
    }
    if (arquivoEmbutido) return Estado::Tomada;

    Estado estado = InsereLinha();
    if (estado == Estado::Ocupada) estado = EncerraAbandonadas(principal);
    if (estado == Estado::Tomada) {
        donos_.clear();
        Registra();
    } else {
        Solta();
    }
    return estado;
}

TravaExecucao::Estado TravaExecucao::EncerraAbandonadas(ConexaoBanco &principal) {
    donos_ = LeDonos(*conexao_);
    std::vector<DonoTrava> encerrados;
    std::vector<bool> todoOProcesso;
    for (const DonoTrava &d : donos_) {
        const VidaDoProcesso vida = VidaDe(d.Identidade);
        if (vida == VidaDoProcesso::Vivo) donoVivoAqui_ = true;
        if (vida != VidaDoProcesso::Encerrado && vida != VidaDoProcesso::Reaproveitado) continue;
        encerrados.push_back(d);
        // A process that now has the id (this one, maybe) keeps its own.
        todoOProcesso.push_back(vida == VidaDoProcesso::Encerrado);
    }
    if (donoVivoAqui_ || encerrados.empty()) return Estado::Ocupada;
    try {
        for (size_t i = 0; i < encerrados.size(); ++i) Encerra(principal, encerrados[i], todoOProcesso[i]);
    } catch (const Erro &) {
        Solta();
        throw;
    }
    const Estado estado = AteLiberar([this] { return InsereLinha(); });
    if (estado == Estado::Tomada) encerrados_ = std::move(encerrados);
    return estado;
}

TravaExecucao::Estado TravaExecucao::InsereLinha() {
    try {
        if (!InsereLinhaDaTrava(*conexao_)) {
            Solta();
            motivo_ = SemTrava(Textos::tr("The run lock is not available on this engine"));
            return Estado::SemTrava;
        }
    } catch (const ErroChaveDuplicada &) {
        conexao_->DesfazRetido();
        return Estado::Ocupada;
    } catch (const ErroConflitoDeTrava &) {
        // A ledger that another connection is changing at this moment (as
        // another update's first statements make it and its primary key)
        // refuses the row without waiting: that update is running.
        conexao_->DesfazRetido();
        return Estado::Ocupada;
    } catch (const Erro &x) {
        Solta();
        throw ErroDaTrava(
            Textos::tr("The run lock could not be taken in the ledger %1: %2").arg(NomeDoLivro, x.Mensagem()),
            QStringLiteral("\n"));
    }
    // The same key again, in the same transaction: refused only where the
    // ledger has the primary key a second run would conflict on.
    try {
        InsereLinhaDaTrava(*conexao_);
    } catch (const ErroChaveDuplicada &) {
        return Estado::Tomada;
    } catch (const Erro &x) {
        Solta();
        throw ErroDaTrava(
            Textos::tr("The run lock could not be taken in the ledger %1: %2").arg(NomeDoLivro, x.Mensagem()),
            QStringLiteral("\n"));
    }
    Solta();
    motivo_ = AteOLivro(Textos::tr("The ledger %1 has no primary key yet").arg(NomeDoLivro));
    aguardaLivro_ = true;
    return Estado::SemTrava;
}

void TravaExecucao::Registra() {
    DonoTrava eu;
    eu.Maquina = QSysInfo::machineHostName();
    eu.Processo = QString::number(QCoreApplication::applicationPid());
    eu.Programa = QCoreApplication::applicationFilePath();
    eu.Desde = QDateTime::currentDateTimeUtc();
    eu.Identidade = IdentidadeDoProcesso();
    try {
        conexao_->ExecutaDireto(RegistroDoDono(eu));
    } catch (const Erro &) {
        // An engine without context variables (InterBase): the lock holds all
        // the same; a run that meets it cannot name its holder.
    }
}

TravaExecucao::Estado TravaExecucao::Libera(ConexaoBanco &principal, const std::vector<DonoTrava> &donos) {
    for (const DonoTrava &d : donos) Encerra(principal, d, false);
    const Estado estado = AteLiberar([&] { return Toma(principal); });
    Solta();
    return estado;
}

void TravaExecucao::Solta() {
    if (!conexao_) return;
    conexao_->DesfazRetido();
    conexao_->Fecha();
    conexao_.reset();
}

} // namespace qv
