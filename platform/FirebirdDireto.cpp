/*
 * Runs statements through the Firebird client library on the attachment that Qt's driver opened.
 * Each kind of work starts its transaction with its own parameter block: a statement run at once
 * and committed, one run and held uncommitted, a prepared statement executed again and again, or a
 * select read row by row. Where a function returns false, the statement is of a kind it does not
 * handle and the caller must take another path; failures are thrown, with the message and kind
 * read from the status vector. A transaction a function starts only for itself is ended before it
 * returns or throws, while one passed in by the caller stays the caller's to end.
 */
#include "FirebirdDireto.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDriver>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace qv {

namespace {

struct Textos {
    // The name in brackets is the context under which translations of these messages are looked
    // up, so it has to match the translation files.
    Q_DECLARE_TR_FUNCTIONS(FirebirdDireto)
};

} // namespace

// The vector is a run of type and value pairs closed by isc_arg_end, except that isc_arg_cstring
// takes three slots: type, length and address. With an error code followed by such a string, the
// walk goes from slot 0 to 2 to 5; a fixed step of two would take the address for a type.
bool StatusContem(const ISC_STATUS *status, ISC_STATUS codigo) {
    for (const ISC_STATUS *v = status; *v != isc_arg_end; v += *v == isc_arg_cstring ? 3 : 2)
        if (v[0] == isc_arg_gds && v[1] == codigo) return true;
    return false;
}

isc_db_handle HandleFirebird(QSqlDatabase &banco) {
    const QVariant h = banco.driver()->handle();
    // The driver hands out its attachment handle (an isc_db_handle, which Qt
    // knows by its underlying integer type).
    if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_db_handle)))
        throw Erro(Textos::tr("The Firebird connection has no handle"));
    // The value is copied out, but the attachment still belongs to Qt's driver: it must not be
    // detached through this handle, and the handle is of no use after the driver closes.
    return *static_cast<const isc_db_handle *>(h.constData());
}

// Asks the engine for its class and returns true only for isc_info_db_class_server_access. A
// failed call, an unexpected item or an odd length gives false, so false also covers "could not
// tell".
bool FirebirdGuardaOArquivo(isc_db_handle banco) {
    ISC_STATUS_ARRAY status;
    const char itens[] = {isc_info_db_class, isc_info_end};
    char resposta[32] = {};
    if (isc_database_info(status, &banco, sizeof itens, itens, sizeof resposta, resposta) != 0) return false;
    if (resposta[0] != isc_info_db_class) return false;
    // The reply is one byte with the item, two with the length, low byte first, then the value.
    // For a one-byte value, tamanho is 1 and the value is read at offset 3. Lengths above 4 are
    // refused because isc_vax_integer reads at most four bytes.
    const short tamanho = short(isc_vax_integer(resposta + 1, 2));
    if (tamanho <= 0 || tamanho > 4) return false;
    return isc_vax_integer(resposta + 3, tamanho) == isc_info_db_class_server_access;
}

QString MensagemFirebird(const ISC_STATUS *status) {
    QStringList partes;
    char linha[1024];
    // fb_interpret moves this pointer on with each message it reads, so a copy is walked and the
    // caller's vector can still be searched afterwards.
    const ISC_STATUS *vetor = status;
    while (fb_interpret(linha, sizeof linha, &vetor)) partes << QString::fromUtf8(linha);
    return partes.join(QStringLiteral(" - "));
}

namespace {

// The operating system's error an I/O error of the engine carries.
bool ErroDoSistema(const ISC_STATUS *status, std::initializer_list<ISC_STATUS> codigos) {
    // The same walk as in StatusContem, but it looks at isc_arg_unix entries, whose value is an
    // errno.
    for (const ISC_STATUS *v = status; *v != isc_arg_end; v += *v == isc_arg_cstring ? 3 : 2)
        if (v[0] == isc_arg_unix && std::find(codigos.begin(), codigos.end(), v[1]) != codigos.end()) return true;
    return false;
}

bool StatusContemAlgum(const ISC_STATUS *status, std::initializer_list<ISC_STATUS> codigos) {
    return std::any_of(codigos.begin(), codigos.end(), [&](ISC_STATUS c) { return StatusContem(status, c); });
}

} // namespace

// The first match wins: a status that holds both a lost connection and a lock conflict counts as a
// lost connection. A full disk, quota or file size limit counts only when the engine also reports
// an I/O error.
TipoFalhaBanco TipoFalhaFirebird(const ISC_STATUS *status) {
    if (StatusContem(status, isc_io_error) && ErroDoSistema(status, {ENOSPC, EDQUOT, EFBIG}))
        return TipoFalhaBanco::SemEspaco;
    if (StatusContemAlgum(status, {isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection,
                                   isc_shutdown, isc_att_shutdown}))
        return TipoFalhaBanco::ConexaoPerdida;
    if (StatusContem(status, isc_lock_conflict)) return TipoFalhaBanco::ConflitoDeTrava;
    return TipoFalhaBanco::Outra;
}

void LancaFalhaFirebird(const ISC_STATUS *status) {
    const QString mensagem = MensagemFirebird(status);
    // A duplicate key comes as one code from a primary or unique constraint and as another from a
    // plain unique index; both become ErroChaveDuplicada, so a caller can catch it apart from
    // other failures. ExecutaFirebird and ConfirmaFirebird call LancaFalhaBanco directly and do
    // not make this distinction.
    if (StatusContem(status, isc_unique_key_violation) || StatusContem(status, isc_no_dup))
        throw ErroChaveDuplicada(mensagem);
    LancaFalhaBanco(TipoFalhaFirebird(status), mensagem);
}

// Does nothing on a zero handle and leaves the handle at zero, so it can be called on any path.
// The rollback's own result is ignored and kept in a separate status array, which leaves the
// caller's original error untouched.
void DesfazFirebird(isc_tr_handle &tr) {
    if (!tr) return;
    ISC_STATUS_ARRAY status{};
    // A connection already lost has lost its transaction with it.
    isc_rollback_transaction(status, &tr);
    // A rollback that fails does not clear the handle; without this line a dead transaction would
    // still look open.
    tr = 0;
}

// Returns true when the statement ran. It returns false when the statement gives back values,
// which isc_dsql_execute_immediate reports as isc_dsql_sqlda_err because no output descriptor is
// passed; the caller must then run it another way. Any other failure is thrown.
bool ExecutaFirebird(QSqlDatabase &banco, const QString &texto, isc_tr_handle *conjunta) {
    isc_db_handle db = HandleFirebird(banco);
    ISC_STATUS_ARRAY status{};
    // Inside the joint transaction nothing is committed or rolled back here, not even after a
    // failure: whoever started it decides.
    if (conjunta && *conjunta) {
        const QByteArray sql = texto.toUtf8();
        if (!isc_dsql_execute_immediate(status, &db, conjunta, 0, sql.constData(), SQL_DIALECT_V6, nullptr))
            return true;
        if (StatusContem(status, isc_dsql_sqlda_err)) return false;
        LancaFalhaBanco(TipoFalhaFirebird(status), MensagemFirebird(status));
    }
    // Read committed, waiting on locks, as the connection profile asks.
    static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_wait};
    isc_tr_handle tr = 0;
    if (isc_start_transaction(status, &tr, 1, &db, short(sizeof tpb), tpb))
        LancaFalhaBanco(TipoFalhaFirebird(status), MensagemFirebird(status));
    const QByteArray sql = texto.toUtf8();
    const bool falhou = isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr) != 0;
    // The commit is tried only if the execution succeeded, and both failures share the same
    // clean-up.
    if (falhou || isc_commit_transaction(status, &tr)) {
        // Only a failed execution can mean "returns values". A failed commit has to be thrown,
        // since returning false would send the caller to run the statement again.
        const bool devolveValores = falhou && StatusContem(status, isc_dsql_sqlda_err);
        const QString erro = MensagemFirebird(status);
        const TipoFalhaBanco tipo = TipoFalhaFirebird(status);
        DesfazFirebird(tr);
        if (devolveValores) return false;
        LancaFalhaBanco(tipo, erro);
    }
    return true;
}

// Starts the joint write transaction and leaves its handle in tr, for ExecutaFirebird and
// ComandoMantidoFirebird::Executa to work in until ConfirmaFirebird or DesfazFirebird ends it.
void IniciaConjuntaFirebird(isc_db_handle banco, isc_tr_handle &tr) {
    ISC_STATUS_ARRAY status{};
    // The wait is bounded as the kept ledger insert's is: its record runs in
    // here too, and a key a transaction left behind holds must not stop it
    // for good.
    static const char tpb[] = {isc_tpb_version3,
                               isc_tpb_write,
                               isc_tpb_read_committed,
                               isc_tpb_rec_version,
                               isc_tpb_wait,
                               isc_tpb_lock_timeout,
                               1,
                               char(SegundosEsperaMantido)};
    // In the block above, the 1 after isc_tpb_lock_timeout is the length of the value that
    // follows, so SegundosEsperaMantido must fit in one byte.
    if (isc_start_transaction(status, &tr, 1, &banco, short(sizeof tpb), tpb)) LancaFalhaFirebird(status);
}

// Leaves tr at zero whether it returns or throws. A failed commit does not end the transaction, so
// it is rolled back before the error goes up; otherwise its locks would stay held.
void ConfirmaFirebird(isc_tr_handle &tr) {
    ISC_STATUS_ARRAY status{};
    if (!isc_commit_transaction(status, &tr)) {
        tr = 0;
        return;
    }
    const QString erro = MensagemFirebird(status);
    const TipoFalhaBanco tipo = TipoFalhaFirebird(status);
    DesfazFirebird(tr);
    LancaFalhaBanco(tipo, erro);
}

// Executes without committing. The first call starts the transaction and later calls with the same
// handle join it. On a failed statement the transaction stays open in tr, so the caller must end
// it after an exception as well.
void ExecutaRetidoFirebird(isc_db_handle banco, isc_tr_handle &tr, const QString &texto) {
    ISC_STATUS_ARRAY status{};
    if (!tr) {
        // Read committed and no wait: a row another transaction holds refuses
        // at once instead of waiting for that transaction to end.
        static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                   isc_tpb_nowait};
        if (isc_start_transaction(status, &tr, 1, &banco, short(sizeof tpb), tpb)) LancaFalhaFirebird(status);
    }
    const QByteArray sql = texto.toUtf8();
    if (isc_dsql_execute_immediate(status, &banco, &tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr))
        LancaFalhaFirebird(status);
}

namespace {

// The longest value a text parameter (SQL_VARYING) carries, in bytes.
constexpr qsizetype MaximoTextoFirebird = 32765;

// The text with every ":NAME" outside quotes and comments turned into "?",
// and the names in their order.
std::pair<QByteArray, std::vector<QString>> Posicional(const QString &texto) {
    // For example, A = :ID AND B = ':X' AND C = :ID becomes A = ? AND B = ':X' AND C = ?, with the
    // names ID, ID. A repeated name is listed once for each "?", so position i in the list is
    // parameter i in the statement.
    QString sql;
    std::vector<QString> nomes;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = texto[i];
        // A doubled quote needs no case of its own: 'it''s' is read as two quoted pieces side by
        // side and copied unchanged. A quote that is never closed runs to the end of the text.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype fim = texto.indexOf(c, i + 1);
            fim = fim < 0 ? n : fim + 1;
            sql += texto.mid(i, fim - i);
            i = fim;
        } else if (c == QLatin1Char('-') && texto.mid(i, 2) == QLatin1String("--")) {
            qsizetype fim = texto.indexOf(QLatin1Char('\n'), i);
            fim = fim < 0 ? n : fim;
            sql += texto.mid(i, fim - i);
            i = fim;
        } else if (c == QLatin1Char('/') && texto.mid(i, 2) == QLatin1String("/*")) {
            qsizetype fim = texto.indexOf(QLatin1String("*/"), i + 2);
            fim = fim < 0 ? n : fim + 2;
            sql += texto.mid(i, fim - i);
            i = fim;
        } else if (c == QLatin1Char(':') && i + 1 < n &&
                   (texto[i + 1].isLetter() || texto[i + 1] == QLatin1Char('_'))) {
            // Reached only when a letter or "_" follows the colon; a colon before anything else,
            // as in 1:2, is copied as it stands.
            qsizetype fim = i + 1;
            while (fim < n &&
                   (texto[fim].isLetterOrNumber() || texto[fim] == QLatin1Char('_') || texto[fim] == QLatin1Char('$')))
                ++fim;
            nomes.push_back(texto.mid(i + 1, fim - i - 1));
            sql += QLatin1Char('?');
            i = fim;
        } else {
            sql += c;
            ++i;
        }
    }
    return {sql.toUtf8(), std::move(nomes)};
}

// Builds a zeroed descriptor inside memoria, with room for at least one field. The pointer
// returned is into that buffer and is valid only until memoria is assigned again. sqln is the room
// available; the engine puts the real number of fields in sqld.
XSQLDA *Descritor(QByteArray &memoria, int campos) {
    memoria = QByteArray(qsizetype(XSQLDA_LENGTH(campos < 1 ? 1 : campos)), '\0');
    auto *d = reinterpret_cast<XSQLDA *>(memoria.data());
    d->version = SQLDA_VERSION1;
    d->sqln = ISC_SHORT(campos < 1 ? 1 : campos);
    return d;
}

// The statement's type, as the engine reports it.
int TipoComando(ISC_STATUS *status, isc_stmt_handle &comando) {
    const char pedido[] = {isc_info_sql_stmt_type};
    char resposta[16] = {};
    if (isc_dsql_sql_info(status, &comando, sizeof pedido, pedido, sizeof resposta, resposta))
        LancaFalhaFirebird(status);
    // A reply without the type gives -1, which matches none of the types the callers test for.
    if (resposta[0] != isc_info_sql_stmt_type) return -1;
    const short tamanho = short(isc_vax_integer(resposta + 1, 2));
    return int(isc_vax_integer(resposta + 3, tamanho));
}

} // namespace

// Only rewrites the text; the engine is first asked when Suportado or Executa is called.
ComandoMantidoFirebird::ComandoMantidoFirebird(isc_db_handle banco, const QString &texto) : banco_(banco) {
    std::tie(sql_, nomes_) = Posicional(texto);
}

ComandoMantidoFirebird::~ComandoMantidoFirebird() {
    if (!comando_) return;
    ISC_STATUS_ARRAY status{};
    // On a lost attachment the statement is gone with it.
    isc_dsql_free_statement(status, &comando_, DSQL_drop);
    comando_ = 0;
}

// Accepts an insert, update or delete that returns nothing and whose parameters Vincula can all
// fill. Each early return leaves suportado_ unset, and the allocated statement is then released by
// the destructor.
void ComandoMantidoFirebird::Prepara(isc_tr_handle &tr) {
    ISC_STATUS_ARRAY status{};
    // Set before anything can fail, so that a failed prepare is not tried again: the next call to
    // Suportado returns suportado_ as it stands.
    preparado_ = true;
    if (isc_dsql_allocate_statement(status, &banco_, &comando_)) LancaFalhaFirebird(status);
    if (isc_dsql_prepare(status, &tr, &comando_, 0, sql_.constData(), SQL_DIALECT_V6, nullptr))
        LancaFalhaFirebird(status);
    const int tipo = TipoComando(status, comando_);
    if (tipo != isc_info_sql_stmt_insert && tipo != isc_info_sql_stmt_update && tipo != isc_info_sql_stmt_delete)
        return;
    QByteArray saida;
    // One field is enough here, because sqld gives the true number of output columns even when
    // they do not fit.
    XSQLDA *resultado = Descritor(saida, 1);
    if (isc_dsql_describe(status, &comando_, SQL_DIALECT_V6, resultado)) LancaFalhaFirebird(status);
    if (resultado->sqld != 0) return; // RETURNING: values to fetch
    XSQLDA *entrada = Descritor(sqlda_, int(nomes_.size()));
    if (isc_dsql_describe_bind(status, &comando_, SQL_DIALECT_V6, entrada)) LancaFalhaFirebird(status);
    // A text with a plain "?" of its own has more parameters than names. Leaving here also keeps
    // the loop below within the fields that entrada has room for.
    if (entrada->sqld != ISC_SHORT(nomes_.size())) return;
    for (int i = 0; i < entrada->sqld; ++i) {
        // The lowest bit of sqltype only says that the field may be null: SQL_VARYING is 448, and
        // 449 when nullable.
        const int tipoCampo = entrada->sqlvar[i].sqltype & ~1;
        if (tipoCampo != SQL_TEXT && tipoCampo != SQL_VARYING && tipoCampo != SQL_BLOB && tipoCampo != SQL_TIMESTAMP)
            return;
        // Subtype 0 is binary and 1 is text; blobs of other subtypes are not bound here.
        if (tipoCampo == SQL_BLOB && entrada->sqlvar[i].sqlsubtype != 0 && entrada->sqlvar[i].sqlsubtype != 1) return;
        tipos_.push_back(ISC_SHORT(tipoCampo));
    }
    // Sized once, with one entry for each parameter, because Vincula puts the addresses of these
    // entries into the descriptor.
    valores_.assign(nomes_.size(), QByteArray());
    nulos_.assign(nomes_.size(), 0);
    suportado_ = true;
}

// Prepares on the first call and answers from the stored result after that. The prepared statement
// belongs to the attachment, so it outlives the short transaction that is rolled back here and can
// be executed in others.
bool ComandoMantidoFirebird::Suportado() {
    if (preparado_) return suportado_;
    // A prepare needs a transaction; it commits nothing.
    ISC_STATUS_ARRAY status{};
    isc_tr_handle tr = 0;
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version};
    if (isc_start_transaction(status, &tr, 1, &banco_, short(sizeof tpb), tpb)) LancaFalhaFirebird(status);
    try {
        Prepara(tr);
    } catch (...) {
        DesfazFirebird(tr);
        throw;
    }
    DesfazFirebird(tr);
    return suportado_;
}

// Fills the descriptor for one execution. The transaction must be the one the statement will run
// in, since a long value is written as a blob inside it.
void ComandoMantidoFirebird::Vincula(isc_tr_handle &tr, const std::vector<std::pair<QString, QVariant>> &parametros) {
    auto *entrada = reinterpret_cast<XSQLDA *>(sqlda_.data());
    for (std::size_t i = 0; i < nomes_.size(); ++i) {
        XSQLVAR &v = entrada->sqlvar[i];
        QVariant valor;
        // Names match exactly, case included. If a name is given twice the last value wins, and a
        // parameter with no value given is bound as null.
        for (const auto &[nome, dado] : parametros)
            if (nome == nomes_[i]) valor = dado;
        v.sqltype = ISC_SHORT(v.sqltype | 1); // every parameter carries its null flag
        v.sqlind = &nulos_[i];
        // The engine reads -1 as null and 0 as a value present.
        nulos_[i] = valor.isNull() ? -1 : 0;
        QByteArray &dado = valores_[i];
        if (valor.isNull()) {
            dado = QByteArray(8, '\0');
            v.sqldata = dado.data();
            continue;
        }
        // The type the engine described: a value bound as text changes the
        // variable's own type, and the next value may need the blob again.
        const int tipo = tipos_[i];
        // Bytes are handed over as they are; any other value as its text in
        // the connection's character set (UTF-8).
        const QByteArray bytes =
            valor.typeId() == QMetaType::QByteArray ? valor.toByteArray() : valor.toString().toUtf8();
        // A blob column takes a value that fits a text parameter as it is and
        // stores it as the blob: without the blob's own three calls (three
        // round trips through a server).
        if (tipo == SQL_TEXT || tipo == SQL_VARYING || (tipo == SQL_BLOB && bytes.size() <= MaximoTextoFirebird)) {
            // Sent as long as it is: the engine refuses a text longer than
            // the column ("string right truncation") rather than cutting it.
            if (bytes.size() > MaximoTextoFirebird)
                throw Erro(Textos::tr("Parameter %1 is %2 bytes long; a Firebird text parameter carries at most "
                                      "32,765")
                               .arg(nomes_[i])
                               .arg(bytes.size()));
            // SQL_VARYING data starts with its length in two bytes: "abc" becomes five bytes, the
            // length 3 and then the letters. sqllen is 3, as it does not count the prefix.
            dado = QByteArray(2, '\0') + bytes;
            const auto tamanho = quint16(bytes.size());
            std::memcpy(dado.data(), &tamanho, sizeof tamanho);
            v.sqltype = SQL_VARYING | 1;
            v.sqllen = ISC_SHORT(bytes.size());
        } else if (tipo == SQL_BLOB) {
            // A longer value is first written as a blob of its own, and the parameter then carries
            // only the blob's id.
            v.sqltype = SQL_BLOB | 1;
            v.sqllen = ISC_SHORT(sizeof(ISC_QUAD));
            ISC_STATUS_ARRAY status{};
            ISC_QUAD id{};
            isc_blob_handle blob = 0;
            if (isc_create_blob2(status, &banco_, &tr, &blob, &id, 0, nullptr)) LancaFalhaFirebird(status);
            for (qsizetype feito = 0; feito < bytes.size();) {
                // A segment's length is a 16-bit number, so the value goes in pieces: 70,000 bytes
                // are sent as 32,000, 32,000 and 6,000.
                const auto parte = static_cast<unsigned short>(std::min<qsizetype>(bytes.size() - feito, 32000));
                if (isc_put_segment(status, &blob, parte, bytes.constData() + feito)) {
                    // The cancel reports into a second array, so the error thrown is the one from
                    // the failed write.
                    ISC_STATUS_ARRAY outro{};
                    isc_cancel_blob(outro, &blob);
                    LancaFalhaFirebird(status);
                }
                feito += parte;
            }
            if (isc_close_blob(status, &blob)) LancaFalhaFirebird(status);
            dado = QByteArray(reinterpret_cast<const char *>(&id), sizeof id);
        } else { // SQL_TIMESTAMP, counted as Qt's driver counts it
            const QDateTime momento = valor.toDateTime();
            if (!momento.isValid()) throw Erro(Textos::tr("Parameter %1 is not a date and time").arg(nomes_[i]));
            ISC_TIMESTAMP ts;
            // Firebird counts dates in days from 17 November 1858 and times in tenths of a
            // millisecond: 00:00:01.500 is 1,500 ms and is sent as 15,000.
            ts.timestamp_date = ISC_DATE(QDate(1858, 11, 17).daysTo(momento.date()));
            ts.timestamp_time = ISC_TIME(QTime(0, 0).msecsTo(momento.time()) * 10);
            dado = QByteArray(reinterpret_cast<const char *>(&ts), sizeof ts);
        }
        // Taken last, because each assignment to dado may move its buffer. valores_ keeps the
        // bytes alive until the statement has been executed.
        v.sqldata = dado.data();
    }
}

// With an open joint transaction, the statement runs in it and the commit is left to its owner,
// also after a failure. Otherwise it gets a transaction of its own, committed before this returns.
void ComandoMantidoFirebird::Executa(const std::vector<std::pair<QString, QVariant>> &parametros,
                                     isc_tr_handle *conjunta) {
    if (!Suportado()) throw Erro(Textos::tr("The statement cannot be kept prepared here"));
    ISC_STATUS_ARRAY status{};
    if (conjunta && *conjunta) {
        Vincula(*conjunta, parametros);
        if (isc_dsql_execute(status, conjunta, &comando_, SQL_DIALECT_V6, reinterpret_cast<XSQLDA *>(sqlda_.data())))
            LancaFalhaFirebird(status);
        return;
    }
    isc_tr_handle tr = 0;
    // isc_tpb_concurrency asks for a snapshot, where the other transactions started here are read
    // committed. A lock is waited for at most SegundosEsperaMantido seconds.
    static const char tpb[] = {
        isc_tpb_version3,           isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait, isc_tpb_lock_timeout, 1,
        char(SegundosEsperaMantido)};
    if (isc_start_transaction(status, &tr, 1, &banco_, short(sizeof tpb), tpb)) LancaFalhaFirebird(status);
    try {
        // Inside the try because binding can throw, on a text too long or an invalid date, after
        // blobs have already been written in this transaction.
        Vincula(tr, parametros);
        if (isc_dsql_execute(status, &tr, &comando_, SQL_DIALECT_V6, reinterpret_cast<XSQLDA *>(sqlda_.data())))
            LancaFalhaFirebird(status);
        if (isc_commit_transaction(status, &tr)) LancaFalhaFirebird(status);
    } catch (...) {
        DesfazFirebird(tr);
        throw;
    }
}

void IniciaLeituraFirebird(isc_db_handle banco, isc_tr_handle &tr) {
    // A transaction already open is kept, so several selects can share one handle.
    if (tr) return;
    ISC_STATUS_ARRAY status{};
    // Read committed with record versions: a row another transaction holds
    // is read as last committed, without waiting for it.
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_nowait};
    if (isc_start_transaction(status, &tr, 1, &banco, short(sizeof tpb), tpb)) LancaFalhaFirebird(status);
}

void EncerraLeituraFirebird(isc_tr_handle &tr) {
    if (!tr) return;
    ISC_STATUS_ARRAY status{};
    // It changed nothing: a commit the engine cannot take (a lost
    // attachment) has nothing to lose.
    if (isc_commit_transaction(status, &tr)) DesfazFirebird(tr);
    tr = 0;
}

ConsultaFirebird::ConsultaFirebird(isc_db_handle banco) : banco_(banco) {}

ConsultaFirebird::~ConsultaFirebird() { Solta(); }

// A zero comando_ is also how Proxima knows that the rows are finished, so releasing twice or
// fetching after the end does nothing.
void ConsultaFirebird::Solta() {
    if (!comando_) return;
    ISC_STATUS_ARRAY status{};
    // On a lost attachment the statement is gone with it.
    isc_dsql_free_statement(status, &comando_, DSQL_drop);
    comando_ = 0;
}

// On true, the statement has been executed and the first row, if there is one, is already in
// linha_. It returns false before executing when the statement is not a plain select or has a
// column type Converte does not read. The transaction must stay open while rows are being fetched.
bool ConsultaFirebird::Abre(isc_tr_handle &tr, const QString &texto) {
    ISC_STATUS_ARRAY status{};
    const QByteArray sql = texto.toUtf8();
    if (isc_dsql_allocate_statement(status, &banco_, &comando_)) LancaFalhaFirebird(status);
    XSQLDA *d = Descritor(sqlda_, 20);
    if (isc_dsql_prepare(status, &tr, &comando_, 0, sql.constData(), SQL_DIALECT_V6, d)) LancaFalhaFirebird(status);
    if (TipoComando(status, comando_) != isc_info_sql_stmt_select) return false;
    // The first descriptor has room for 20 columns. A select with 35 reports sqld 35 against sqln
    // 20 and is described again into one large enough.
    if (d->sqld > d->sqln) {
        d = Descritor(sqlda_, d->sqld);
        if (isc_dsql_describe(status, &comando_, SQL_DIALECT_V6, d)) LancaFalhaFirebird(status);
    }
    dados_.assign(size_t(d->sqld), QByteArray());
    // Both vectors get their full size before the loop stores addresses of their contents in the
    // descriptor; growing them later would leave sqlind pointing at freed memory.
    nulos_.assign(size_t(d->sqld), 0);
    nomes_.clear();
    for (int i = 0; i < d->sqld; ++i) {
        XSQLVAR &v = d->sqlvar[i];
        switch (v.sqltype & ~1) {
        case SQL_VARYING:
        case SQL_TEXT:
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_TIMESTAMP:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
        case SQL_BOOLEAN:
        case SQL_NULL: break;
        default: return false; // blobs and arrays: Qt's driver reads them
        }
        // The two extra bytes are for the length in front of SQL_VARYING data, which sqllen leaves
        // out: a column with sqllen 40 gets 42 bytes.
        dados_[size_t(i)] = QByteArray(qsizetype(v.sqllen) + qsizetype(sizeof(short)), '\0');
        v.sqldata = dados_[size_t(i)].data();
        v.sqlind = &nulos_[size_t(i)];
        // Columns are known by the alias the select gives them, which is the name IndiceDe looks
        // for.
        nomes_.push_back(QString::fromLatin1(v.aliasname, v.aliasname_length).simplified());
    }
    if (isc_dsql_execute(status, &tr, &comando_, SQL_DIALECT_V6, nullptr)) LancaFalhaFirebird(status);
    Proxima();
    return true;
}

void ConsultaFirebird::Proxima() {
    // Emptied first, so that neither the end of the rows nor a failed fetch leaves the previous
    // row in place.
    linha_.clear();
    if (!comando_) return;
    ISC_STATUS_ARRAY status{};
    auto *d = reinterpret_cast<XSQLDA *>(sqlda_.data());
    const ISC_STATUS r = isc_dsql_fetch(status, &comando_, SQL_DIALECT_V6, d);
    // isc_dsql_fetch returns 100 when there are no more rows; any other value except zero is an
    // error.
    if (r == 100) {
        // Past the last row the statement has nothing more to give: it goes
        // now, and its tables are no longer in use.
        Solta();
        return;
    }
    if (r) LancaFalhaFirebird(status);
    linha_.reserve(size_t(d->sqld));
    // The values are copied out now because the next fetch writes over the same buffers.
    for (int i = 0; i < d->sqld; ++i) linha_.push_back(Converte(d->sqlvar[i]));
}

// Gives a position from zero, ignoring case, or -1 when there is no such column. When two columns
// share a name, the first one is found.
int ConsultaFirebird::IndiceDe(const QString &nome) const {
    for (size_t i = 0; i < nomes_.size(); ++i)
        if (nomes_[i].compare(nome, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

// The value as Qt's Firebird driver gives it: a null as a null of the
// column's type, a scaled number as a double, the engine's times as the
// local time of day.
QVariant ConsultaFirebird::Converte(const XSQLVAR &v) {
    const int tipo = v.sqltype & ~1;
    const bool escala = v.sqlscale < 0;
    if ((v.sqltype & 1) && *v.sqlind) {
        QMetaType::Type nulo = QMetaType::UnknownType;
        switch (tipo) {
        case SQL_VARYING:
        case SQL_TEXT: nulo = QMetaType::QString; break;
        case SQL_SHORT:
        case SQL_LONG: nulo = escala ? QMetaType::Double : QMetaType::Int; break;
        case SQL_INT64: nulo = escala ? QMetaType::Double : QMetaType::LongLong; break;
        case SQL_FLOAT:
        case SQL_DOUBLE: nulo = QMetaType::Double; break;
        case SQL_TIMESTAMP: nulo = QMetaType::QDateTime; break;
        case SQL_TYPE_TIME: nulo = QMetaType::QTime; break;
        case SQL_TYPE_DATE: nulo = QMetaType::QDate; break;
        case SQL_BOOLEAN: nulo = QMetaType::Bool; break;
        default: break;
        }
        QVariant valor;
        // There is no value to convert, so the result of the call says nothing useful; what
        // matters is that the variant is left as a null of the requested type.
        valor.convert(QMetaType(nulo));
        return valor;
    }
    const char *b = v.sqldata;
    // A NUMERIC(9,2) holding 12.34 is stored as 1234 with scale -2: the factor is 0.01 and the
    // result 12.34.
    const double fator = std::pow(10.0, v.sqlscale);
    auto inteiro = [&](qint64 n) { return escala ? QVariant(double(n) * fator) : QVariant(n); };
    static const QDate inicioDasDatas(1858, 11, 17);
    switch (tipo) {
    case SQL_VARYING: return QString::fromUtf8(b + sizeof(short), *reinterpret_cast<const short *>(b));
    // A fixed-length column arrives padded with blanks up to sqllen, and they are kept.
    case SQL_TEXT: return QString::fromUtf8(b, v.sqllen);
    case SQL_SHORT:
        return escala ? inteiro(*reinterpret_cast<const short *>(b))
                      : QVariant(int(*reinterpret_cast<const short *>(b)));
    case SQL_LONG:
        return escala ? inteiro(*reinterpret_cast<const ISC_LONG *>(b))
                      : QVariant(int(*reinterpret_cast<const ISC_LONG *>(b)));
    case SQL_INT64: return inteiro(*reinterpret_cast<const ISC_INT64 *>(b));
    case SQL_FLOAT: return double(*reinterpret_cast<const float *>(b));
    case SQL_DOUBLE: return *reinterpret_cast<const double *>(b);
    case SQL_TIMESTAMP: {
        const auto *t = reinterpret_cast<const ISC_TIMESTAMP *>(b);
        // The reverse of what Vincula does: day 0 is 17 November 1858, and 15,000 tenths of a
        // millisecond become 1,500 ms after midnight. Anything finer than a millisecond is
        // dropped.
        return QDateTime(inicioDasDatas.addDays(t->timestamp_date), QTime(0, 0).addMSecs(int(t->timestamp_time / 10)));
    }
    case SQL_TYPE_TIME: return QTime(0, 0).addMSecs(int(*reinterpret_cast<const ISC_TIME *>(b) / 10));
    case SQL_TYPE_DATE: return inicioDasDatas.addDays(*reinterpret_cast<const ISC_DATE *>(b));
    case SQL_BOOLEAN: return bool(*reinterpret_cast<const FB_BOOLEAN *>(b));
    default: return {};
    }
}

} // namespace qv
