#include "Casos.h"

using namespace qv;
using namespace qv::teste;

TEST(Sequencias, OpcoesSaemEmTodosOsMotoresDaCadeia) {
    const char *seq = "CREATE SEQUENCE SEQ_X START WITH 1 INCREMENT BY 1 NOCYCLE NOORDER;";
    const char *esperado = "CREATE SEQUENCE SEQ_X START WITH 1 INCREMENT BY 1    ;";
    Confere({{MotorInterbase, seq, esperado},
             {2, seq, esperado},
             {3, seq, esperado},
             // Oracle keeps them; lower-case "sequence" does not trigger the rule.
             {MotorOracle, "CREATE SEQUENCE SEQ_X NOCYCLE NOORDER", "CREATE SEQUENCE SEQ_X NOCYCLE NOORDER"},
             {MotorInterbase, "insert into t values ('sequence nocycle')", "insert into t values ('sequence nocycle')"},
             {MotorSQLServer, "insert into t values ('SEQUENCE nocycle')", "insert into t values ('SEQUENCE  ')"}});
}

TEST(Sequencias, SoNoSQLServerAFalhaNaoEhRelatada) {
    for (int motor : {MotorInterbase, MotorOracle, MotorDB2, MotorSQLServer}) {
        SCOPED_TRACE(motor);
        Roteiro r(motor);
        r.tradutor.Traduz(QStringLiteral("CREATE SEQUENCE SEQ_X START WITH 1 NOCYCLE;"));
        EXPECT_EQ(r.tradutor.estado.MostraErro, motor != MotorSQLServer);
        // Other statements leave it alone.
        r.tradutor.estado.MostraErro = true;
        r.tradutor.Traduz(QStringLiteral("INSERT INTO T VALUES (1);"));
        EXPECT_TRUE(r.tradutor.estado.MostraErro);
    }
}

TEST(Sequencias, ColunaIdentidadeNoSQLServer) {
    Confere({
        {MotorSQLServer, "CREATE TABLE T (ID RAW(10) NOT NULL, V NUMBER(5));",
         "CREATE TABLE T (ID NUMERIC(10) IDENTITY(1,1)  NOT NULL, V NUMERIC(5));"},
        // Only the first RAW column's text gets the clause.
        {MotorSQLServer, "CREATE TABLE T (ID RAW(10), N RAW(5));",
         "CREATE TABLE T (ID NUMERIC(10) IDENTITY(1,1) , N NUMERIC(5));"},
        // No ")" after RAW: no clause, but the type is still mapped.
        {MotorSQLServer, "ALTER TABLE T ADD ID RAW;", "ALTER TABLE T ADD ID NUMERIC;"},
        // The other engines keep RAW; Oracle maps it to NUMBER only.
        {MotorInterbase, "CREATE TABLE T (ID RAW(10));", "CREATE TABLE T (ID RAW(10));"},
        {MotorOracle, "CREATE TABLE T (ID RAW(10))", "CREATE TABLE T (ID NUMBER(10))"},
    });
}

TEST(Sequencias, ToDateNoSQLServer) {
    Confere({
        {MotorSQLServer, "INSERT INTO T VALUES (TO_DATE('01-JAN-2010','DD-MON-YYYY'));",
         "INSERT INTO T VALUES ('01-01-2010');"},
        {MotorSQLServer, "INSERT INTO T VALUES (TO_DATE('01-jan-2010','DD-MON-YYYY'));",
         "INSERT INTO T VALUES ('01-01-2010');"},
        {MotorSQLServer, "INSERT INTO T VALUES (TO_DATE('15-DEC-2011', 'DD-MON-YYYY'), 'SEP');",
         "INSERT INTO T VALUES ('15-12-2011', 'SEP');"},
        {MotorSQLServer, "INSERT INTO T VALUES (TO_DATE('01/02/2010','DD/MM/YYYY'));",
         "INSERT INTO T VALUES ('01/02/2010');"},
        // The same call again, in another case, goes too; a different later call stays.
        {MotorSQLServer,
         "UPDATE T SET A = TO_DATE('01-MAY-2010','DD-MON-YYYY'), B = to_date('01-MAY-2010','DD-MON-YYYY'), "
         "C = TO_DATE('02-JUN-2010','DD-MON-YYYY');",
         "UPDATE T SET A = '01-05-2010', B = '01-05-2010', C = TO_DATE('02-JUN-2010','DD-MON-YYYY');"},
        // No "," before the first ")": the call is left for the engine to judge,
        // never cut out of the statement.
        {MotorSQLServer, "INSERT INTO T VALUES (TO_DATE('01-JAN-2010'));",
         "INSERT INTO T VALUES (TO_DATE('01-JAN-2010'));"},
        {MotorSQLServer, "INSERT INTO T VALUES (TO_DATE(TO_CHAR(X), 'DD'));",
         "INSERT INTO T VALUES (TO_DATE(TO_CHAR(X), 'DD'));"},
        {MotorSQLServer, "INSERT INTO T VALUES (TO_DATE", "INSERT INTO T VALUES (TO_DATE"},
        // With a "," the first argument is the text between "(" and ",": a ","
        // before any "(" reads as nothing, and no "(" reads from the start.
        {MotorSQLServer, "SELECT TO_DATE_X, MAX(Y) FROM T;", "SELECT  FROM T;"},
        {MotorSQLServer, "SELECT * FROM (SELECT TO_DATE, X);", "SELECT * FROM (SELECT TO_DATE;"},
        // Other engines keep TO_DATE.
        {MotorInterbase, "INSERT INTO T VALUES (TO_DATE('01-JAN-2010','DD-MON-YYYY'));",
         "INSERT INTO T VALUES (TO_DATE('01-JAN-2010','DD-MON-YYYY'));"},
    });
}

TEST(Indices, EspacoDeIndicesQuandoExiste) {
    Confere(
        {
            {MotorSQLServer, "CREATE INDEX OFICES_IDX ON OFI_CESTA (EMPRESA);",
             "CREATE INDEX OFICES_IDX ON OFI_CESTA (EMPRESA) ON VestraIndices;"},
            {MotorOracle, "CREATE INDEX OFICES_IDX ON OFI_CESTA (EMPRESA)",
             "CREATE INDEX OFICES_IDX ON OFI_CESTA (EMPRESA) TABLESPACE VESTRAINDICES"},
            // Only code 1 gets the tablespace; Firebird and DB2 get nothing.
            {4, "CREATE INDEX OFICES_IDX ON OFI_CESTA (EMPRESA)", "CREATE INDEX OFICES_IDX ON OFI_CESTA (EMPRESA)"},
            {MotorInterbase, "CREATE INDEX OFICES_IDX ON OFI_CESTA (EMPRESA);",
             "CREATE INDEX OFICES_IDX ON OFI_CESTA (EMPRESA);"},
            // "CREATE INDEX" exactly: not UNIQUE, not lower case.
            {MotorSQLServer, "CREATE UNIQUE INDEX U ON T (A);", "CREATE UNIQUE INDEX U ON T (A);"},
            {MotorOracle, "create index i on t (a)", "create index i on t (a)"},
            // SQL Server: no ";" no clause; an earlier ";" takes it.
            {MotorSQLServer, "CREATE INDEX I ON T (A)", "CREATE INDEX I ON T (A)"},
            {MotorSQLServer, "CREATE INDEX I ON T (A) WHERE B = ';';",
             "CREATE INDEX I ON T (A) WHERE B = ' ON VestraIndices;';"},
        },
        true);
}

TEST(Indices, SemEspacoDeIndicesNadaMuda) {
    Confere({
        {MotorSQLServer, "CREATE INDEX OFICES_IDX ON OFI_CESTA (EMPRESA);",
         "CREATE INDEX OFICES_IDX ON OFI_CESTA (EMPRESA);"},
        {MotorOracle, "CREATE INDEX OFICES_IDX ON OFI_CESTA (EMPRESA)",
         "CREATE INDEX OFICES_IDX ON OFI_CESTA (EMPRESA)"},
    });
}
