// The rules that read the Firebird catalogue, on a real embedded database:
// the look-ups must find what the engine really stores, and the statements
// produced must run.
#include "Tradutor.h"
#include "platform/ConexaoQt.h"
#include "tests/support/Firebird.h"

using namespace qv;
using namespace qv::teste;

namespace {

// Each test gets its own database and must call Abre before anything else, because tradutor_ is
// null until then. Translation and execution share one connection, so a look-up sees what earlier
// statements of the test changed.
class FirebirdReal : public testing::Test {
protected:
    // `esquema` is created through isql before the connection holds the file.
    void Abre(const QString &esquema) {
        banco_.Executa(esquema);
        PerfilConexao p;
        p.NomeDriver = QStringLiteral("Firebird");
        p.Parametros = QStringList{QStringLiteral("DataBase=") + banco_.Caminho(), QStringLiteral("User_Name=sysdba"),
                                   QStringLiteral("Password=x")};
        conexao_.DefinePerfil(p);
        conexao_.Abre();
        tradutor_ = std::make_unique<Tradutor>(conexao_, 0);
    }
    Saida Traduz(const QString &s) { return tradutor_->Traduz(s); }
    void Executa(const QString &s) { conexao_.ExecutaDireto(s); }
    // The query has to name its result N, since the value is read by that name.
    qint64 Numero(const QString &consulta) {
        auto c = conexao_.CriaConjunto();
        c->DefineTexto(consulta);
        c->Abre();
        return c->CampoInteiro(QStringLiteral("N"));
    }

    // Members are destroyed in reverse order: the translator goes first, then the connection it
    // uses, and last the database that the connection has open.
    BancoFirebirdTemporario banco_;
    ConexaoQt conexao_;
    std::unique_ptr<Tradutor> tradutor_;
};

} // namespace

// The table has a check on each of two columns, and one column name ends with the other. The
// look-up has to pick the constraint by its column, and only the rows inserted afterwards show
// that the right one went.
TEST_F(FirebirdReal, CheckAchadoPeloGatilhoEDerrubado) {
    Abre(QStringLiteral(
        "CREATE TABLE FAT_TIPO_TRANSACAO (SUBTIPO_TRANSACAO VARCHAR(2), TIPO_TRANSACAO VARCHAR(2));\n"
        "ALTER TABLE FAT_TIPO_TRANSACAO ADD CONSTRAINT FATIPTRA_TIPO_CK CHECK (TIPO_TRANSACAO IN ('E', 'S'));\n"
        "ALTER TABLE FAT_TIPO_TRANSACAO ADD CONSTRAINT FATIPTRA_SUBTRA_CK CHECK (SUBTIPO_TRANSACAO IN ('A', 'B'));"));
    // In this pseudo statement the column comes before the table, and the constraint name is
    // absent because the translation has to find it.
    const QString pseudo = QStringLiteral("DROP CHECK_CONSTRAINT SUBTIPO_TRANSACAO FAT_TIPO_TRANSACAO;");
    const Saida s = Traduz(pseudo);
    ASSERT_EQ(s.texto, QStringLiteral("ALTER TABLE FAT_TIPO_TRANSACAO DROP CONSTRAINT FATIPTRA_SUBTRA_CK"));
    EXPECT_FALSE(s.bIgnoraComando);
    Executa(s.texto);

    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) N FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = "
                                    "'FATIPTRA_SUBTRA_CK'")),
              0);
    // The other column's check is still there, and the dropped one no longer bites.
    Executa(QStringLiteral("INSERT INTO FAT_TIPO_TRANSACAO VALUES ('Z', 'E')"));
    // 'A' was valid even under the dropped check, so the error can only come from TIPO_TRANSACAO,
    // which accepts E and S.
    EXPECT_THROW(Executa(QStringLiteral("INSERT INTO FAT_TIPO_TRANSACAO VALUES ('A', 'Z')")), Erro);

    // Nothing left to drop: the statement is suppressed.
    const Saida outra = Traduz(pseudo);
    EXPECT_TRUE(outra.bIgnoraComando);
    EXPECT_EQ(outra.texto, QString());
}

// The translation reads each column's nullability from the catalogue. TIPO accepts NULL, so its
// check gains an IS NULL branch; ORIGEM is NOT NULL, so its text comes back unchanged.
TEST_F(FirebirdReal, CheckEmColunaNulaAceitaNulo) {
    Abre(QStringLiteral("CREATE TABLE PEC_KIT (TIPO CHAR(1), ORIGEM CHAR(1) NOT NULL);"));
    const Saida nula = Traduz(QStringLiteral(
        "ALTER TABLE PEC_KIT ADD CONSTRAINT PECKIT_TIPO_CK CHECK (TIPO IN ('A', 'C', 'K', 'R', 'O', 'M'));"));
    EXPECT_EQ(nula.texto, QStringLiteral("ALTER TABLE PEC_KIT ADD CONSTRAINT PECKIT_TIPO_CK CHECK (TIPO  IS NULL OR "
                                         "TIPO  IN ('A', 'C', 'K', 'R', 'O', 'M'));"));
    const Saida naoNula =
        Traduz(QStringLiteral("ALTER TABLE PEC_KIT ADD CONSTRAINT PECKIT_ORIGEM_CK CHECK (ORIGEM IN ('I', 'E'));"));
    EXPECT_EQ(naoNula.texto,
              QStringLiteral("ALTER TABLE PEC_KIT ADD CONSTRAINT PECKIT_ORIGEM_CK CHECK (ORIGEM IN ('I', 'E'));"));
    // Both run, and the widened one lets NULL and the listed values through only.
    Executa(nula.texto);
    Executa(naoNula.texto);
    Executa(QStringLiteral("INSERT INTO PEC_KIT VALUES (NULL, 'I')"));
    Executa(QStringLiteral("INSERT INTO PEC_KIT VALUES ('K', 'E')"));
    // 'E' is valid for ORIGEM, so only the widened check on TIPO can refuse this row.
    EXPECT_THROW(Executa(QStringLiteral("INSERT INTO PEC_KIT VALUES ('X', 'E')")), Erro);
}

TEST_F(FirebirdReal, AlteracaoDeColuna) {
    Abre(QStringLiteral("CREATE TABLE FAT_CLIENTE (E_MAIL_TRABALHO VARCHAR(50), OBS VARCHAR(10));"));
    // Firebird keeps a column's length in the domain behind it, so the query goes through
    // RDB$FIELD_SOURCE to RDB$FIELDS.
    auto tamanho = [&](const char *coluna) {
        return Numero(QStringLiteral("SELECT F.RDB$FIELD_LENGTH N FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
                                     "F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = "
                                     "'FAT_CLIENTE' AND R.RDB$FIELD_NAME = '%1'")
                          .arg(QLatin1String(coluna)));
    };
    // The names picked out are the real ones once trimmed, as the runner uses them.
    auto nomesExistem = [&](const Saida &s) {
        // The names arrive with a trailing blank, as in "OBS ", and are trimmed before use. A
        // count of exactly 1 means the pair names one existing column.
        return Numero(QStringLiteral("SELECT COUNT(*) N FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1' "
                                     "AND RDB$FIELD_NAME = '%2'")
                          .arg(s.sTabela.trimmed(), s.sColuna.trimmed())) == 1;
    };

    const Saida tipo = Traduz(QStringLiteral("ALTER TABLE FAT_CLIENTE MODIFY E_MAIL_TRABALHO VARCHAR2(150);"));
    EXPECT_EQ(tipo.texto, QStringLiteral("ALTER TABLE FAT_CLIENTE ALTER E_MAIL_TRABALHO TYPE VARCHAR(150);"));
    EXPECT_FALSE(tipo.bAtualizaNullFlag || tipo.bIgnoraComando);
    Executa(tipo.texto);
    // The length is in bytes at up to four per character, so 150 characters give 600.
    EXPECT_EQ(tamanho("E_MAIL_TRABALHO"), 150 * 4); // bytes in UTF8

    const Saida naoNulo = Traduz(QStringLiteral("ALTER TABLE FAT_CLIENTE MODIFY OBS NOT NULL;"));
    // What remains has no action after the column name and could not run. The ignore flag holds it
    // back, and the other two flags carry the request for NOT NULL.
    EXPECT_EQ(naoNulo.texto, QStringLiteral("ALTER TABLE FAT_CLIENTE ALTER OBS ;"));
    EXPECT_TRUE(naoNulo.bAtualizaNullFlag);
    EXPECT_FALSE(naoNulo.bPermiteNulo);
    EXPECT_TRUE(naoNulo.bIgnoraComando);
    EXPECT_TRUE(nomesExistem(naoNulo));

    // Here both parts are present: the new type stays a statement to run, while NULL is taken out
    // of the text and reported through the flags.
    const Saida nulo = Traduz(QStringLiteral("ALTER TABLE FAT_CLIENTE MODIFY OBS VARCHAR2(20) NULL;"));
    EXPECT_EQ(nulo.texto, QStringLiteral("ALTER TABLE FAT_CLIENTE ALTER OBS TYPE VARCHAR(20) ;"));
    EXPECT_TRUE(nulo.bAtualizaNullFlag);
    EXPECT_TRUE(nulo.bPermiteNulo);
    EXPECT_FALSE(nulo.bIgnoraComando);
    EXPECT_TRUE(nomesExistem(nulo));
    Executa(nulo.texto);
    // Only the type statement was executed, which takes OBS from 10 to 20 characters, 80 bytes;
    // the null flag itself is not applied in this test.
    EXPECT_EQ(tamanho("OBS"), 20 * 4);
}
