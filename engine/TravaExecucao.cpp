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

} // namespace

TravaExecucao::Estado TravaExecucao::Toma(ConexaoBanco &principal, bool arquivoEmbutido) {
    Solta();
    motivo_.clear();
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
                SemTrava(QStringLiteral("This database has no ledger GER_SQL_EXECUTADO yet (%1)").arg(x.Mensagem()));
            return Estado::SemTrava;
        }
    }
    if (achou) {
        Solta();
        throw Erro(QStringLiteral("The ledger GER_SQL_EXECUTADO holds a committed row with the run lock's reserved "
                                  "key %1, which no run of this program writes: it keeps every update out. Delete "
                                  "it (delete from GER_SQL_EXECUTADO where GUID_SQL = '%1') and start the update "
                                  "again. Nothing was done.")
                       .arg(ChaveTravaExecucao));
    }

    try {
        conexao_->Abre();
    } catch (const Erro &x) {
        Solta();
        throw Erro(QStringLiteral("The run lock needs a second connection to the database, which could not be "
                                  "opened: %1\nNothing was done.")
                       .arg(x.Mensagem()));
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
        throw Erro(QStringLiteral("The run lock could not be taken in the ledger GER_SQL_EXECUTADO: %1\nNothing "
                                  "was done.")
                       .arg(x.Mensagem()));
    }
    // The same key again, in the same transaction: refused only where the
    // ledger has the primary key a second run would conflict on.
    try {
        conexao_->ExecutaRetido(InsereTrava);
    } catch (const ErroChaveDuplicada &) {
        return Estado::Tomada;
    } catch (const Erro &x) {
        Solta();
        throw Erro(QStringLiteral("The run lock could not be taken in the ledger GER_SQL_EXECUTADO: %1\nNothing "
                                  "was done.")
                       .arg(x.Mensagem()));
    }
    Solta();
    motivo_ = SemTrava(QStringLiteral("The ledger GER_SQL_EXECUTADO has no primary key yet"));
    return Estado::SemTrava;
}

void TravaExecucao::Solta() {
    if (!conexao_) return;
    conexao_->DesfazRetido();
    conexao_->Fecha();
    conexao_.reset();
}

} // namespace qv
