-- A venue database of the oldest shape the schema upgrade reaches back to:
-- the tables and columns the upgrade neither creates nor adds, primary keys
-- only, user codes compared without regard to letter case, a cash type code
-- without a default, no views, routines or triggers. Run it through the
-- mariadb client into an empty latin2 database.

CREATE TABLE ugyfel (
 ugyfel INT NOT NULL AUTO_INCREMENT,
 kartya VARCHAR(15) NOT NULL,
 ugyfel_nev VARCHAR(50),
 telefon VARCHAR(50),
 emil VARCHAR(50),
 torolve CHAR(1) NOT NULL DEFAULT 'N',
 felhasznalo VARCHAR(15),
 rogzitve DATETIME DEFAULT CURRENT_TIMESTAMP,
 PRIMARY KEY (ugyfel)
) ENGINE=InnoDB;

CREATE TABLE jegy (
 jegy INT NOT NULL AUTO_INCREMENT,
 jegy_nev VARCHAR(50),
 lejarat INT DEFAULT 0,
 torolve CHAR(1) NOT NULL DEFAULT 'N',
 felhasznalo VARCHAR(15),
 rogzitve DATETIME DEFAULT CURRENT_TIMESTAMP,
 PRIMARY KEY (jegy)
) ENGINE=InnoDB;

CREATE TABLE ugyfel_jegy (
 ugyfel_jegy INT NOT NULL AUTO_INCREMENT,
 ugyfel INT NOT NULL,
 jegy INT NOT NULL,
 lejarat DATE,
 db INT NOT NULL DEFAULT 0,
 PRIMARY KEY (ugyfel_jegy)
) ENGINE=InnoDB;

CREATE TABLE termek (
 termek INT NOT NULL AUTO_INCREMENT,
 termek_nev VARCHAR(50),
 ezberlet CHAR(1) DEFAULT 'N',
 jegy INT DEFAULT -1,
 db INT,
 ar DOUBLE DEFAULT 0,
 torolve CHAR(1) NOT NULL DEFAULT 'N',
 felhasznalo VARCHAR(15),
 rogzitve DATETIME DEFAULT CURRENT_TIMESTAMP,
 PRIMARY KEY (termek)
) ENGINE=InnoDB;

CREATE TABLE mozgas (
 mozgas INT NOT NULL AUTO_INCREMENT,
 prntip CHAR(1),
 ugyfel INT,
 termek INT,
 jegy INT,
 datum DATE,
 ar DOUBLE DEFAULT 0,
 felhasznalo VARCHAR(15),
 rogzitve DATETIME DEFAULT CURRENT_TIMESTAMP,
 PRIMARY KEY (mozgas)
) ENGINE=InnoDB;

CREATE TABLE prntip (
 prntip CHAR(1) NOT NULL,
 prntip_nev VARCHAR(50),
 szorzo DOUBLE DEFAULT 0,
 kellkassza CHAR(1) DEFAULT 'N',
 PRIMARY KEY (prntip)
) ENGINE=InnoDB;

CREATE TABLE rendeles (
 rendeles INT NOT NULL AUTO_INCREMENT,
 ugyfel INT,
 datum DATE,
 ar DOUBLE DEFAULT 0,
 felhasznalo VARCHAR(15),
 rogzitve DATETIME DEFAULT CURRENT_TIMESTAMP,
 torolve CHAR(1) NOT NULL DEFAULT 'N',
 konyvelve CHAR(1) NOT NULL DEFAULT 'N',
 PRIMARY KEY (rendeles)
) ENGINE=InnoDB;

CREATE TABLE rendeles_sor (
 rendeles_sor INT NOT NULL AUTO_INCREMENT,
 rendeles INT NOT NULL,
 termek INT,
 db INT DEFAULT 1,
 egysar DOUBLE DEFAULT 0,
 megjegyzes VARCHAR(50),
 felhasznalo VARCHAR(15),
 rogzitve DATETIME DEFAULT CURRENT_TIMESTAMP,
 PRIMARY KEY (rendeles_sor)
) ENGINE=InnoDB;

CREATE TABLE kassza (
 kassza INT NOT NULL AUTO_INCREMENT,
 kasszatip CHAR(1),
 mozgas INT DEFAULT -1,
 datum DATE,
 szoveg VARCHAR(50),
 osszeg DOUBLE DEFAULT 0,
 felhasznalo VARCHAR(15),
 rogzitve DATETIME DEFAULT CURRENT_TIMESTAMP,
 PRIMARY KEY (kassza)
) ENGINE=InnoDB;

CREATE TABLE kasszatip (
 kasszatip CHAR(1) NOT NULL,
 kasszatip_nev VARCHAR(50),
 szorzo INT DEFAULT 1,
 felhasznalo VARCHAR(15),
 rogzitve DATETIME DEFAULT CURRENT_TIMESTAMP,
 PRIMARY KEY (kasszatip)
) ENGINE=InnoDB;

CREATE TABLE felhasznalo (
 felhasznalo VARCHAR(15) NOT NULL,
 felhasznalo_nev VARCHAR(50),
 jelszo VARCHAR(10),
 rendszergazda CHAR(1) DEFAULT 'N',
 torzsszerkeszt CHAR(1) DEFAULT 'N',
 csakelad CHAR(1) DEFAULT 'N',
 PRIMARY KEY (felhasznalo)
) ENGINE=InnoDB;

CREATE TABLE beallit (
 kasszaugyfel INT,
 vanbelep CHAR(1) DEFAULT 'N'
) ENGINE=InnoDB;

CREATE TABLE tulajdonos (
 tulajdonos VARCHAR(100),
 telefon VARCHAR(25),
 mobil VARCHAR(25),
 fax VARCHAR(25),
 irsz VARCHAR(5),
 varos VARCHAR(25),
 cim VARCHAR(50),
 adoszam VARCHAR(11),
 bankszamlaszam VARCHAR(24)
) ENGINE=InnoDB;

CREATE TABLE verzio (
 verzio VARCHAR(25)
) ENGINE=InnoDB;

CREATE TABLE irsz (
 irsz VARCHAR(10) NOT NULL,
 varos VARCHAR(50) NOT NULL,
 PRIMARY KEY (irsz, varos)
) ENGINE=InnoDB;

INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) VALUES (1, '00000000', 'Készpénzes vásárló');
INSERT INTO beallit (kasszaugyfel, vanbelep) VALUES (1, 'N');
INSERT INTO tulajdonos (tulajdonos, telefon, mobil, fax, irsz, varos, cim, adoszam, bankszamlaszam)
VALUES ('Fürdő üzemeltető', '', '', '', '', '', '', '', '');
INSERT INTO kasszatip (kasszatip, kasszatip_nev, szorzo) VALUES ('B', 'Befizetés', 1), ('K', 'Kifizetés', -1);
INSERT INTO verzio (verzio) VALUES ('10.3.0.450');
