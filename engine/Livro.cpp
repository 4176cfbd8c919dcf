#include "Livro.h"
#include "common/Motor.h"
#include "common/Texto.h"
#include <QCoreApplication>
#include <QMap>

namespace qv {

namespace {

struct Textos {
    Q_DECLARE_TR_FUNCTIONS(Livro)
};

const QString InsereLivro =
    QStringLiteral("insert into GER_SQL_EXECUTADO (GUID_SQL, SQL_EXECUTADO, DTA_EXECUCAO)  values (:GUID, :SQL, :DTA)");

QString ConsultaChave(const QString &GUID) {
    return QStringLiteral("select GUID_SQL from GER_SQL_EXECUTADO where GUID_SQL = ") + LiteralSql(GUID);
}

} // namespace

bool PodeMexerNoLivro(const QString &texto) {
    return ContemSemCaixa(texto, QStringLiteral("GER_SQL_EXECUTADO")) ||
           Apara(texto).startsWith(QLatin1String("EXECUTE"), Qt::CaseInsensitive);
}

bool RegistroNaMesmaTransacao(int motor, TipoComando tipo, const QString &texto) {
    if ((tipo != TipoComando::Sql && tipo != TipoComando::Procedimento) || PodeMexerNoLivro(texto)) return false;
    const QString palavras = MaiusculasAscii(texto.simplified());
    const QString primeira = palavras.section(QLatin1Char(' '), 0, 0),
                  segunda = palavras.section(QLatin1Char(' '), 1, 1);
    switch (motor) {
    case MotorInterbase:
    case MotorDB2: return true;
    case MotorSQLServer:
        return !(segunda == QLatin1String("DATABASE") || segunda == QLatin1String("FULLTEXT") ||
                 primeira == QLatin1String("BACKUP") || primeira == QLatin1String("RESTORE") ||
                 primeira == QLatin1String("RECONFIGURE"));
    default: // Oracle, and the codes that take its path
        return tipo == TipoComando::Sql &&
               (primeira == QLatin1String("INSERT") || primeira == QLatin1String("UPDATE") ||
                primeira == QLatin1String("DELETE") || primeira == QLatin1String("MERGE"));
    }
}

LivroExecucao::LivroExecucao(ConexaoBanco &conexao, ConjuntoDados &SQL2, const CifraLivro &cifra,
                             const PortaSistema &sistema)
    : SQL2_(SQL2), cifra_(cifra), sistema_(sistema), insercao_(conexao.CriaConjunto()) {
    insercao_->DefineTexto(InsereLivro);
}

void LivroExecucao::Solta() { insercao_->Fecha(); }

ResultadoRegistro LivroExecucao::RegistraComandoExecutado(const QString &GUID, const QString &Comando) {
    try {
        insercao_->DefineParametro(QStringLiteral("GUID"), GUID);
        insercao_->DefineParametro(QStringLiteral("DTA"), sistema_.Agora());
        insercao_->DefineParametro(QStringLiteral("SQL"), cifra_.DLL_Cript(Comando));
        insercao_->ExecutaPreparadoMantido();
        return ResultadoRegistro::Registrado;
    } catch (const std::exception &x) {
        motivo_ = MensagemDe(x);
        faltouEspaco_ = dynamic_cast<const ErroSemEspaco *>(&x) != nullptr;
        Solta();
        // Whether the key is stored is the ledger's to say: not every
        // engine's adapter names a duplicate key, and Firebird refuses a key
        // another transaction holds uncommitted (a run cut off in its record)
        // as a duplicate too, although it may never be stored.
        return ComandoJaExecutado(SQL2_, GUID).isEmpty() ? ResultadoRegistro::Falhou : ResultadoRegistro::JaRegistrado;
    }
}

QString ComandoJaExecutado(ConjuntoDados &SQL2, const QString &GUID) {
    try {
        SQL2.Fecha();
        SQL2.DefineTexto(ConsultaChave(GUID));
        SQL2.Abre();
        const QString achado = SQL2.TemLinha() ? SQL2.CampoTexto(QStringLiteral("GUID_SQL")) : QString();
        SQL2.Fecha();
        return achado;
    } catch (const std::exception &) {
        return {};
    }
}

int ChavesRegistradas(ConjuntoDados &SQL2, const QSet<QString> &chaves) {
    SQL2.Fecha();
    SQL2.DefineTexto(QStringLiteral("select GUID_SQL from GER_SQL_EXECUTADO"));
    SQL2.Abre();
    // A key is recorded once (the ledger's primary key), but a ledger
    // whose key was never created could hold one twice.
    QSet<QString> achadas;
    for (; SQL2.TemLinha(); SQL2.Proxima()) {
        const QString chave = SQL2.CampoTexto(QStringLiteral("GUID_SQL"));
        if (chaves.contains(chave)) achadas.insert(chave);
    }
    return int(achadas.size());
}

bool LinhaDaTravaGravada(ConexaoBanco &conexao) {
    auto consulta = conexao.CriaConjunto();
    consulta->DefineTexto(ConsultaChave(ChaveTravaExecucao));
    consulta->Abre();
    return consulta->TemLinha();
}

bool InsereLinhaDaTrava(ConexaoBanco &conexao) {
    return conexao.ExecutaRetido(QStringLiteral("insert into GER_SQL_EXECUTADO (GUID_SQL, SQL_EXECUTADO, DTA_EXECUCAO) "
                                                "values ('%1', 'run lock of an update under way', CURRENT_TIMESTAMP)")
                                     .arg(ChaveTravaExecucao));
}

QString ConsultaColunasLivro(int motor) {
    switch (motor) {
    case MotorInterbase:
        return QStringLiteral(
            "select trim(RF.RDB$FIELD_NAME) as COLUNA, F.RDB$CHARACTER_LENGTH as TAMANHO, case when "
            "R.RDB$VIEW_BLR is null then 0 else 1 end as VISAO from RDB$RELATIONS R left join RDB$RELATION_FIELDS RF "
            "on RF.RDB$RELATION_NAME = R.RDB$RELATION_NAME left join RDB$FIELDS F on F.RDB$FIELD_NAME = "
            "RF.RDB$FIELD_SOURCE where R.RDB$RELATION_NAME = 'GER_SQL_EXECUTADO'");
    case MotorDB2:
        return QStringLiteral(
            "select C.COLNAME as COLUNA, C.LENGTH as TAMANHO, case when T.TYPE = 'V' then 1 else 0 end as VISAO "
            "from SYSCAT.TABLES T left join SYSCAT.COLUMNS C on C.TABSCHEMA = T.TABSCHEMA and C.TABNAME = T.TABNAME "
            "where T.TABSCHEMA = CURRENT SCHEMA and T.TABNAME = 'GER_SQL_EXECUTADO'");
    case MotorSQLServer:
        return QStringLiteral(
            "select C.COLUMN_NAME as COLUNA, C.CHARACTER_MAXIMUM_LENGTH as TAMANHO, case when T.TABLE_TYPE = "
            "'VIEW' then 1 else 0 end as VISAO from INFORMATION_SCHEMA.TABLES T left join INFORMATION_SCHEMA.COLUMNS "
            "C on C.TABLE_SCHEMA = T.TABLE_SCHEMA and C.TABLE_NAME = T.TABLE_NAME where T.TABLE_SCHEMA = "
            "SCHEMA_NAME() and T.TABLE_NAME = 'GER_SQL_EXECUTADO'");
    default:
        return QStringLiteral(
            "select C.COLUMN_NAME as COLUNA, C.CHAR_LENGTH as TAMANHO, case when O.OBJECT_TYPE = 'VIEW' then 1 "
            "else 0 end as VISAO from USER_OBJECTS O left join USER_TAB_COLUMNS C on C.TABLE_NAME = O.OBJECT_NAME "
            "where O.OBJECT_NAME = 'GER_SQL_EXECUTADO' and O.OBJECT_TYPE in ('TABLE', 'VIEW')");
    }
}

namespace {

// The longest "{GUID_" key of the script.
int MaiorChave(const QStringList &script) {
    const QString inicio = QStringLiteral("{GUID_");
    int maior = 0;
    for (const QString &linha : script) {
        const qsizetype p = linha.indexOf(inicio);
        if (p < 0) continue;
        const qsizetype fim = linha.indexOf(QLatin1Char('}'), p);
        if (fim > p) maior = std::max(maior, int(fim - p - inicio.size()));
    }
    return maior;
}

} // namespace

ConferenciaLivro ConfereLivro(int motor, ConjuntoDados &SQL2, const QStringList &script) {
    ConferenciaLivro r;
    bool visao = false;
    QMap<QString, QVariant> tamanhos; // upper-case column name -> character length (NULL for a large object)
    try {
        SQL2.Fecha();
        SQL2.DefineTexto(ConsultaColunasLivro(motor));
        SQL2.Abre();
        for (; SQL2.TemLinha(); SQL2.Proxima()) {
            r.Existe = true;
            visao = visao || SQL2.CampoInteiro(QStringLiteral("VISAO")) == 1;
            const QString coluna = SQL2.CampoTexto(QStringLiteral("COLUNA")).trimmed().toUpper();
            if (!coluna.isEmpty()) tamanhos.insert(coluna, SQL2.Campo(QStringLiteral("TAMANHO")));
        }
    } catch (const std::exception &) {
        // Nothing known: the records will say for themselves.
        SQL2.Fecha();
        return {};
    }
    SQL2.Fecha();
    if (!r.Existe) return r;

    const QString recria = Textos::tr(
        "The update creates it as a table with the columns GUID_SQL (50 characters, its primary key), SQL_EXECUTADO "
        "(a text large object) and DTA_EXECUCAO (a timestamp).");
    if (visao) {
        r.Problema = Textos::tr("The ledger GER_SQL_EXECUTADO is a view, not a table: the records of the run "
                                "cannot be kept in it. Rename or drop the view, so that the update creates the "
                                "table, then start the update again. %1")
                         .arg(recria);
        return r;
    }
    for (const char *nome : {"GUID_SQL", "SQL_EXECUTADO", "DTA_EXECUCAO"}) {
        const QString coluna = QString::fromLatin1(nome);
        if (tamanhos.contains(coluna)) continue;
        r.Problema = Textos::tr("The ledger GER_SQL_EXECUTADO has no column %1, which every record of the run "
                                "fills. Add the column, or rename the table so that the update creates it anew, "
                                "then start the update again. %2")
                         .arg(coluna, recria);
        return r;
    }
    // A length the catalogue does not give, or gives as unbounded (-1), holds any key.
    bool temTamanho = false;
    const int tamanho = tamanhos.value(QStringLiteral("GUID_SQL")).toInt(&temTamanho);
    const int chave = MaiorChave(script);
    if (temTamanho && tamanho > 0 && tamanho < chave)
        r.Problema = Textos::tr("The column GUID_SQL of the ledger GER_SQL_EXECUTADO holds %1 characters, and "
                                "the keys of this update are %2 long: every record of the run would fail. Widen "
                                "it to 50 characters, as the update creates it, then start the update again.")
                         .arg(tamanho)
                         .arg(chave);
    return r;
}

QString ConfereLivroFeitoPeloScript(int motor, ConjuntoDados &SQL2, const QStringList &script) {
    const ConferenciaLivro livro = ConfereLivro(motor, SQL2, script);
    if (livro.Existe) return livro.Problema;
    // The catalogue may only be closed to this user: the table itself says
    // whether it is there.
    try {
        SQL2.Fecha();
        SQL2.DefineTexto(
            QStringLiteral("select GUID_SQL, SQL_EXECUTADO, DTA_EXECUCAO from GER_SQL_EXECUTADO where 1 = 0"));
        SQL2.Abre();
        SQL2.Fecha();
        return {};
    } catch (const std::exception &x) {
        SQL2.Fecha();
        return Textos::tr("The ledger GER_SQL_EXECUTADO cannot be read after the statements of the update that "
                          "create it (%1): no statement of the run could be recorded. Their failures are not "
                          "logged (they are marked TRY): check that the database user may create tables there, "
                          "or create the ledger as the update does, then start the update again.")
            .arg(MensagemDe(x));
    }
}

bool LivroPodeRecusarChaveRepetida(int motor, ConjuntoDados &SQL2) {
    if (motor != MotorInterbase) return true;
    try {
        SQL2.Fecha();
        SQL2.DefineTexto(QStringLiteral("select count(*) as UNICOS from RDB$INDICES where RDB$RELATION_NAME = "
                                        "'GER_SQL_EXECUTADO' and RDB$UNIQUE_FLAG = 1"));
        SQL2.Abre();
        const bool nenhum = SQL2.TemLinha() && SQL2.CampoTexto(QStringLiteral("UNICOS")) == u"0";
        SQL2.Fecha();
        return !nenhum;
    } catch (const std::exception &) {
        SQL2.Fecha();
        return true;
    }
}

QString ComandoQueApagaATrava() {
    return QStringLiteral("delete from GER_SQL_EXECUTADO where GUID_SQL = ") + LiteralSql(ChaveTravaExecucao);
}

} // namespace qv
