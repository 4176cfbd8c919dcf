#include "TravaExecucao.h"

namespace qv {

namespace {

const QString InsereTrava = QStringLiteral("insert into GER_SQL_EXECUTADO (GUID_SQL, SQL_EXECUTADO, DTA_EXECUCAO) "
                                           "values ('%1', 'run lock of an update under way', CURRENT_TIMESTAMP)")
                                .arg(ChaveTravaExecucao);
const QString ConsultaTrava =
    QStringLiteral("select GUID_SQL from GER_SQL_EXECUTADO where GUID_SQL = '%1'").arg(ChaveTravaExecucao);

QString SemTrava(const QString &porque) {
    return porque + QStringLiteral(": this update runs without the lock that keeps a second update of the same "
                                   "database out. Make sure no other update of it is running.");
}

QString AteOLivro(const QString &porque) {
    return porque + QStringLiteral(": this update takes the lock that keeps a second update of the same database "
                                   "out once its script has made the ledger and its primary key. Until then, make "
                                   "sure no other update of it is running.");
}

// Why the lock can be neither taken nor found held. At a run's start the
// run does not begin (`Mensagem` says so); once the script has made the
// ledger, the run goes on without the lock (`porque`).
class ErroDaTrava : public Erro {
public:
    ErroDaTrava(const QString &porque, const QString &separador)
        : Erro(porque + separador + QStringLiteral("Nothing was done.")), porque_(porque) {}
    const QString &Porque() const { return porque_; }

private:
    QString porque_;
};

} // namespace

TravaExecucao::Estado TravaExecucao::TomaDepoisDoLivro(ConexaoBanco &principal) {
    try {
        return Toma(principal, false);
    } catch (const ErroDaTrava &x) {
        motivo_ = SemTrava(x.Porque());
        return Estado::SemTrava;
    }
}

TravaExecucao::Estado TravaExecucao::Toma(ConexaoBanco &principal, bool arquivoEmbutido) {
    Solta();
    motivo_.clear();
    aguardaLivro_ = false;
    conexao_ = principal.NovaConexao();
    if (!conexao_) {
        motivo_ = SemTrava(QStringLiteral("This connection cannot open a second one for the run lock"));
        return Estado::SemTrava;
    }

    // Only a row committed by hand would be found: a run's lock row is never
    // committed, and uncommitted rows of others are not read. The run's own
    // connection asks, so a database without a ledger (every first run of an
    // update that creates it) costs no second attachment, except an embedded
    // file's, whose lock needs no ledger.
    bool achou = false;
    try {
        auto consulta = principal.CriaConjunto();
        consulta->DefineTexto(ConsultaTrava);
        consulta->Abre();
        achou = consulta->TemLinha();
    } catch (const Erro &x) {
        if (!arquivoEmbutido) {
            Solta();
            motivo_ =
                AteOLivro(QStringLiteral("This database has no ledger GER_SQL_EXECUTADO yet (%1)").arg(x.Mensagem()));
            aguardaLivro_ = true;
            return Estado::SemTrava;
        }
    }
    if (achou) {
        Solta();
        throw ErroDaTrava(QStringLiteral("The ledger GER_SQL_EXECUTADO holds a committed row with the run lock's "
                                         "reserved key %1, which no run of this program writes: it keeps every update "
                                         "out. Delete it (delete from GER_SQL_EXECUTADO where GUID_SQL = '%1') and "
                                         "start the update again.")
                              .arg(ChaveTravaExecucao),
                          QStringLiteral(" "));
    }

    try {
        conexao_->Abre();
    } catch (const Erro &x) {
        Solta();
        throw ErroDaTrava(
            QStringLiteral("The run lock needs a second connection to the database, which could not be opened: %1")
                .arg(x.Mensagem()),
            QStringLiteral("\n"));
    }
    if (arquivoEmbutido) return Estado::Tomada;

    try {
        if (!conexao_->ExecutaRetido(InsereTrava)) {
            Solta();
            motivo_ = SemTrava(QStringLiteral("The run lock is not available on this engine"));
            return Estado::SemTrava;
        }
    } catch (const ErroChaveDuplicada &) {
        Solta();
        return Estado::Ocupada;
    } catch (const Erro &x) {
        Solta();
        // A ledger that another connection is changing at this moment (as
        // another update's first statements make it and its primary key)
        // refuses the row without waiting: that update is running.
        if (x.Mensagem().contains(QLatin1String("lock conflict"), Qt::CaseInsensitive)) return Estado::Ocupada;
        throw ErroDaTrava(
            QStringLiteral("The run lock could not be taken in the ledger GER_SQL_EXECUTADO: %1").arg(x.Mensagem()),
            QStringLiteral("\n"));
    }
    // The same key again, in the same transaction: refused only where the
    // ledger has the primary key a second run would conflict on.
    try {
        conexao_->ExecutaRetido(InsereTrava);
    } catch (const ErroChaveDuplicada &) {
        return Estado::Tomada;
    } catch (const Erro &x) {
        Solta();
        throw ErroDaTrava(
            QStringLiteral("The run lock could not be taken in the ledger GER_SQL_EXECUTADO: %1").arg(x.Mensagem()),
            QStringLiteral("\n"));
    }
    Solta();
    motivo_ = AteOLivro(QStringLiteral("The ledger GER_SQL_EXECUTADO has no primary key yet"));
    aguardaLivro_ = true;
    return Estado::SemTrava;
}

void TravaExecucao::Solta() {
    if (!conexao_) return;
    conexao_->DesfazRetido();
    conexao_->Fecha();
    conexao_.reset();
}

} // namespace qv
