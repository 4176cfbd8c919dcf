#include "Casos.h"

using namespace qv;
using namespace qv::teste;

TEST(MapeamentoTipos, TabelaDoLedgerEmCadaMotor) {
    const char *criacao = "CREATE TABLE GER_SQL_EXECUTADO (GUID_SQL VARCHAR2(50) NOT NULL, SQL_EXECUTADO CLOB "
                          "NOT NULL, DTA_EXECUCAO TIMESTAMP);";
    Confere({
        {MotorSQLServer, criacao,
         "CREATE TABLE GER_SQL_EXECUTADO (GUID_SQL VARCHAR(50) NOT NULL, SQL_EXECUTADO VARCHAR(MAX) NOT NULL, "
         "DTA_EXECUCAO DATETIME);"},
        {MotorInterbase, criacao,
         "CREATE TABLE GER_SQL_EXECUTADO (GUID_SQL VARCHAR(50) NOT NULL, SQL_EXECUTADO BLOB SUB_TYPE TEXT NOT "
         "NULL, DTA_EXECUCAO TIMESTAMP);"},
        {MotorDB2, criacao,
         "CREATE TABLE GER_SQL_EXECUTADO (GUID_SQL VARCHAR(50) NOT NULL, SQL_EXECUTADO CLOB NOT NULL, "
         "DTA_EXECUCAO TIMESTAMP);"},
        // Oracle: the runner has taken the ";" off already.
        {1,
         "CREATE TABLE GER_SQL_EXECUTADO (GUID_SQL VARCHAR2(50) NOT NULL, SQL_EXECUTADO CLOB NOT NULL, "
         "DTA_EXECUCAO TIMESTAMP)",
         "CREATE TABLE GER_SQL_EXECUTADO (GUID_SQL VARCHAR2(50) NOT NULL, SQL_EXECUTADO CLOB NOT NULL, "
         "DTA_EXECUCAO DATE)"},
    });
}

// The replacements are blind substring replacements: no word boundaries.
TEST(MapeamentoTipos, SemFronteiraDePalavra) {
    Confere({
        {MotorSQLServer, "ALTER TABLE T ADD NUMBERS INTEGER;", "ALTER TABLE T ADD NUMERICS INTEGER;"},
        {MotorDB2, "ALTER TABLE T ADD DATE_EMISSAO DATE;", "ALTER TABLE T ADD TIMESTAMP_EMISSAO TIMESTAMP;"},
        {MotorSQLServer, "ALTER TABLE T ADD BLOB_X BLOB;", "ALTER TABLE T ADD VARBINARY(MAX)_X VARBINARY(MAX);"},
        // A name that begins with NUMBER_ is put back; one written NUMERIC_ too.
        {MotorSQLServer, "UPDATE T SET NUMBER_NF = 1, X = 2;", "UPDATE T SET NUMBER_NF = 1, X = 2;"},
        {MotorInterbase, "ALTER TABLE T ADD NUMERIC_X INTEGER;", "ALTER TABLE T ADD NUMBER_X INTEGER;"},
        // NUMBER not after a blank is no type.
        {MotorSQLServer, "INSERT INTO T (NUMBER) VALUES (1);", "INSERT INTO T (NUMBER) VALUES (1);"},
        // Data statements are not exempt.
        {MotorDB2, "UPDATE T SET OBS = 'VER DATE ANTIGA' WHERE ID = 1;",
         "UPDATE T SET OBS = 'VER TIMESTAMP ANTIGA' WHERE ID = 1;"},
        // Oracle: TIMESTAMP also inside a name; engine 4 goes the same way.
        {MotorOracle, "ALTER TABLE T ADD DTA_TIMESTAMP_X TIMESTAMP", "ALTER TABLE T ADD DTA_DATE_X DATE"},
        {4, "ALTER TABLE T ADD ID RAW(10)", "ALTER TABLE T ADD ID NUMBER(10)"},
    });
}

TEST(MapeamentoTipos, MinusculasSaemEmMaiusculas) {
    Confere({
        {MotorInterbase, "insert into t values ('x varchar2(10) y')", "insert into t values ('x VARCHAR(10) y')"},
        {MotorDB2, "update t set a = 'clob date' where b = ' number'",
         "update t set a = 'clob TIMESTAMP' where b = ' NUMERIC'"},
        {MotorSQLServer, "insert into t values (' blob', ' clob', ' timestamp')",
         "insert into t values (' VARBINARY(MAX)', ' VARCHAR(MAX)', ' DATETIME')"},
        {MotorOracle, "insert into t values ('timestamp', ' raw')", "insert into t values ('DATE', ' NUMBER')"},
    });
}

// DATE is a type on SQL Server only before a blank, ")", ";" or ",".
TEST(MapeamentoTipos, DataNoSQLServer) {
    Confere({
        {MotorSQLServer, "CREATE TABLE T (A DATE, B DATE NOT NULL, C DATE);",
         "CREATE TABLE T (A DATETIME, B DATETIME NOT NULL, C DATETIME);"},
        {MotorSQLServer, "ALTER TABLE T ADD C DATE;", "ALTER TABLE T ADD C DATETIME;"},
        {MotorSQLServer, "ALTER TABLE T ADD DATEX INTEGER;", "ALTER TABLE T ADD DATEX INTEGER;"},
        {MotorSQLServer, "ALTER TABLE T ADD DATE_X INTEGER;", "ALTER TABLE T ADD DATE_X INTEGER;"},
        {MotorSQLServer, "ALTER TABLE T ADD C DATE", "ALTER TABLE T ADD C DATE"},
        {MotorSQLServer, "ALTER TABLE T ADD C TIMESTAMP;", "ALTER TABLE T ADD C DATETIME;"},
    });
}

TEST(MapeamentoTipos, RemocaoDeColunaNoFirebird) {
    Confere({
        {MotorInterbase, "ALTER TABLE T DROP COLUMN C;", "ALTER TABLE T DROP C;"},
        // DROP and an upper-case COLUMN anywhere: every COLUMN goes, in any case.
        {MotorInterbase, "UPDATE T SET OBS = 'DROP' WHERE COLUMN_ID = 1 AND X = 'column';",
         "UPDATE T SET OBS = 'DROP' WHERE _ID = 1 AND X = '';"},
        // Only a lower-case column: the condition is case-sensitive.
        {MotorInterbase, "UPDATE T SET OBS = 'DROP' WHERE X = 'column';",
         "UPDATE T SET OBS = 'DROP' WHERE X = 'column';"},
        {MotorDB2, "ALTER TABLE T DROP COLUMN C;", "ALTER TABLE T DROP COLUMN C;"},
        {MotorSQLServer, "ALTER TABLE T DROP COLUMN C;", "ALTER TABLE T DROP COLUMN C;"},
    });
}
