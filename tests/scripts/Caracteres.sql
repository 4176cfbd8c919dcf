//VERSAO_ATUALIZACAO=5.05;
INSERT INTO GER_TEXTO (ID, TEXTO) VALUES (1, 'Ação, coração e pão: "aspas" e \barra\');
	INSERT INTO GER_TEXTO (ID, TEXTO) VALUES (2, 'tab	dentro; e euro € e 😀 astral');
{GUID_0A1B2C3D-0000-4000-8000-00000000C0DE}UPDATE GER_TEXTO SET TEXTO = 'ñandú ÑANDÚ ß ø' WHERE ID = 1;
COMMENT ON TABLE GER_TEXTO IS 'Tabela de textos acentuados: é, è, ê, ë, ï, ô, ü, ç, Ç, ã, õ';
   CREATE TABLE GER_ÍNDICE
   (CÓDIGO INTEGER NOT NULL,
    DESCRIÇÃO VARCHAR2(40));
INSERT INTO GER_TEXTO (ID, TEXTO) VALUES (3, '??= ??/ trigraphs stay ??! as they are');
INSERT INTO GER_TEXTO (ID, TEXTO) VALUES (4, 'ctl del nel fim');
