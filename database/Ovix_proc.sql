-- Views, procedures, functions and triggers of a venue database.
-- This file also runs at every schema upgrade, after the upgrade statements,
-- so everything here can be run again on a database that already has it.
-- Rules for this file (the maintenance tool runs it line by line): lower-case
-- delimiter lines, every statement ends with its delimiter at the end of a
-- line, no semicolon inside a string literal or a comment, no USE line.
--
-- Keys of new rows: every procedure that creates rows leaves their keys in
-- session variables (@ovix_mozgas, @ovix_rendeles, @ovix_rendeles_sor,
-- @ovix_ugyfel_jegy, @ovix_kassza), set to NULL when the call creates no such
-- row. A desk reads them on its own connection right after the CALL, which
-- no other desk can disturb, instead of a table maximum.
--
-- Locking: procedures that change passes, orders, movements or the cash desk
-- run their own transaction and lock the rows they decide on with
-- SELECT ... FOR UPDATE. Their START TRANSACTION commits whatever the caller
-- had open, which is harmless because a desk opens a transaction only to
-- call building blocks that open none.
-- The work of each lies in a procedure without a transaction of its own
-- (sp_rendeles_konyvel, sp_berlet_ad, sp_egyszeri_kiad, ...), so that sp_fizet
-- can do a whole payment in one.
-- Refusals are SIGNAL SQLSTATE '45000' with a Hungarian message, and every
-- error rolls the whole call back.
--
-- Booking keys: the procedures a desk books with (sp_gyorsbelep_kulcs,
-- sp_fizet_kulcs, sp_termek_vesz, sp_kasszaad_kulcs, sp_storno_kulcs) take
-- as their first argument a key the desk made before its first try, and keep
-- it in muveletkulcs in the same transaction as what they book. A run with a
-- key that is already kept books nothing and answers what the first run
-- made, so a desk that lost the answer (a connection dropped after COMMIT)
-- runs the booking again without booking it twice. They answer with one row
-- at their end, after COMMIT (the scan then sends its page's list). The one
-- booking too long for one call, the pass for everyone, runs in a
-- transaction of the desk's own that takes the key with sp_kulcs_foglal and
-- calls sp_mindenki_berlet_resz part by part.
-- The procedures with the older argument lists stay for desks that call
-- them.

-- Literals of the views, routines and rows compare and join in the column
-- collation, whatever the client's own character set (the maintenance tool
-- and the command-line client then create the same objects).
SET collation_connection = 'latin2_hungarian_ci';

-- An upgraded database gets the columns, indexes, collations and defaults
-- that the table script gives a new one. ALTER TABLE has no "if not exists"
-- on every server, so these look at the catalogue first.
delimiter $$

DROP PROCEDURE IF EXISTS sp_ddl_futtat $$
CREATE PROCEDURE sp_ddl_futtat(IN putasitas VARCHAR(1000))
BEGIN
  SET @ovix_ddl = putasitas;
  PREPARE s_ddl FROM @ovix_ddl;
  EXECUTE s_ddl;
  DEALLOCATE PREPARE s_ddl;
END $$

DROP PROCEDURE IF EXISTS sp_oszlop_potol $$
CREATE PROCEDURE sp_oszlop_potol(IN ptabla VARCHAR(64), IN poszlop VARCHAR(64), IN pleiras VARCHAR(255))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM information_schema.columns
                 WHERE table_schema = DATABASE() AND table_name = ptabla AND column_name = poszlop) THEN
    CALL sp_ddl_futtat(CONCAT('ALTER TABLE ', ptabla, ' ADD COLUMN ', poszlop, ' ', pleiras));
  END IF;
END $$

DROP PROCEDURE IF EXISTS sp_index_potol $$
CREATE PROCEDURE sp_index_potol(IN ptabla VARCHAR(64), IN pindex VARCHAR(64), IN poszlopok VARCHAR(255))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM information_schema.statistics
                 WHERE table_schema = DATABASE() AND table_name = ptabla AND index_name = pindex) THEN
    CALL sp_ddl_futtat(CONCAT('ALTER TABLE ', ptabla, ' ADD INDEX ', pindex, ' (', poszlopok, ')'));
  END IF;
END $$

-- Redefines a column (pleiras: its whole definition) whose collation is not
-- prendezes.
DROP PROCEDURE IF EXISTS sp_rendezes_potol $$
CREATE PROCEDURE sp_rendezes_potol(IN ptabla VARCHAR(64), IN poszlop VARCHAR(64), IN prendezes VARCHAR(64),
                                   IN pleiras VARCHAR(255))
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns
             WHERE table_schema = DATABASE() AND table_name = ptabla AND column_name = poszlop
              AND collation_name <> prendezes) THEN
    CALL sp_ddl_futtat(CONCAT('ALTER TABLE ', ptabla, ' MODIFY COLUMN ', poszlop, ' ', pleiras));
  END IF;
END $$

-- Gives a column that has no default the default palapertek (an SQL literal).
DROP PROCEDURE IF EXISTS sp_alapertek_potol $$
CREATE PROCEDURE sp_alapertek_potol(IN ptabla VARCHAR(64), IN poszlop VARCHAR(64), IN palapertek VARCHAR(255))
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns
             WHERE table_schema = DATABASE() AND table_name = ptabla AND column_name = poszlop
              AND column_default IS NULL) THEN
    CALL sp_ddl_futtat(CONCAT('ALTER TABLE ', ptabla, ' ALTER COLUMN ', poszlop, ' SET DEFAULT ', palapertek));
  END IF;
END $$

-- Makes pindex unique, replacing a plain index of that name in the same
-- statement. While values repeat the statement fails (into the error list)
-- and the table keeps its rows and its old index.
DROP PROCEDURE IF EXISTS sp_egyedi_index_potol $$
CREATE PROCEDURE sp_egyedi_index_potol(IN ptabla VARCHAR(64), IN pindex VARCHAR(64), IN poszlopok VARCHAR(255))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM information_schema.statistics
                 WHERE table_schema = DATABASE() AND table_name = ptabla AND index_name = pindex
                  AND non_unique = 0) THEN
    CALL sp_ddl_futtat(CONCAT('ALTER TABLE ', ptabla,
     IF(EXISTS (SELECT 1 FROM information_schema.statistics
                WHERE table_schema = DATABASE() AND table_name = ptabla AND index_name = pindex),
        CONCAT(' DROP INDEX ', pindex, ','), ''),
     ' ADD UNIQUE INDEX ', pindex, ' (', poszlopok, ')'));
  END IF;
END $$

-- Passes sold before passes kept their kind get it once, when the column is
-- added, from the product of the sale movement that granted them. Passes
-- without a sale movement stay per occasion.
DROP PROCEDURE IF EXISTS sp_berlettip_potol $$
CREATE PROCEDURE sp_berlettip_potol()
BEGIN
  IF NOT EXISTS (SELECT 1 FROM information_schema.columns
                 WHERE table_schema = DATABASE() AND table_name = 'ugyfel_jegy' AND column_name = 'berlettip') THEN
    CALL sp_oszlop_potol('ugyfel_jegy', 'berlettip', 'INT NOT NULL DEFAULT 0');
    UPDATE ugyfel_jegy uj
    JOIN mozgas m ON m.mozgas = uj.mozgas
    JOIN termek t ON t.termek = m.termek
    SET uj.berlettip = t.berlettip
    WHERE t.berlettip BETWEEN 1 AND 3;
  END IF;
END $$

delimiter ;

CALL sp_oszlop_potol('mozgas', 'storno', 'CHAR(1) NOT NULL DEFAULT ''N''');
CALL sp_oszlop_potol('mozgas', 'eredeti', 'INT');
CALL sp_oszlop_potol('mozgas', 'rendeles_sor', 'INT');
CALL sp_oszlop_potol('mozgas', 'ugyfel_jegy', 'INT');
CALL sp_oszlop_potol('mozgas', 'vanmeg', 'DOUBLE');
CALL sp_index_potol('mozgas', 'idx_rendeles_sor', 'rendeles_sor');
CALL sp_index_potol('mozgas', 'idx_eredeti', 'eredeti');
CALL sp_berlettip_potol();
CALL sp_index_potol('ugyfel_jegy', 'idx_mozgas', 'mozgas');
CALL sp_oszlop_potol('kassza', 'egyenleg', 'DOUBLE');
CALL sp_oszlop_potol('egyszeri', 'mozgas', 'INT');
CALL sp_index_potol('egyszeri', 'idx_mozgas', 'mozgas');
CALL sp_index_potol('egyszeri', 'idx_ean', 'ean');
CALL sp_egyedi_index_potol('ugyfel', 'idx_kartya', 'kartya');
CALL sp_index_potol('ugyfel', 'idx_telefon', 'telefon');
CALL sp_index_potol('ugyfel', 'idx_emil', 'emil');
CALL sp_index_potol('ugyfel', 'idx_ugyfel_nev', 'ugyfel_nev');
-- A database that went through an earlier upgrade which put the pass kind
-- on a table that never existed.
CALL sp_oszlop_potol('termek', 'berlettip', 'INT DEFAULT 0 AFTER ezberlet');
CALL sp_index_potol('termek', 'idx_termek_nev', 'termek_nev');
-- An admission locks the passes of one guest and ticket type only through
-- idx_ugyfel_jegy: without it the lock covers the whole table.
CALL sp_index_potol('ugyfel_jegy', 'idx_ugyfel_lejarat', 'ugyfel, lejarat, db');
CALL sp_index_potol('ugyfel_jegy', 'idx_ugyfel_jegy', 'ugyfel, jegy, lejarat');
CALL sp_index_potol('ugyfel_jegy', 'idx_jegy', 'jegy');
CALL sp_index_potol('mozgas', 'idx_datum', 'datum');
CALL sp_index_potol('mozgas', 'idx_ugyfel', 'ugyfel, datum');
CALL sp_index_potol('mozgas', 'idx_jegy', 'jegy, datum');
CALL sp_index_potol('rendeles', 'idx_ugyfel', 'ugyfel, torolve, konyvelve');
CALL sp_index_potol('rendeles_sor', 'idx_rendeles', 'rendeles');
CALL sp_index_potol('kassza', 'idx_datum', 'datum');
CALL sp_index_potol('kassza', 'idx_mozgas', 'mozgas');
-- User codes differ by letter case, as in a new database.
CALL sp_rendezes_potol('felhasznalo', 'felhasznalo', 'latin2_bin', 'VARCHAR(15) COLLATE latin2_bin NOT NULL');
CALL sp_alapertek_potol('kasszatip', 'kasszatip', '''''');
CALL sp_oszlop_potol('ugyfel', 'valtozott', 'TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP');
CALL sp_index_potol('ugyfel', 'idx_valtozott', 'valtozott');
CALL sp_oszlop_potol('ugyfel_jegy', 'valtozott', 'TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP');
CALL sp_index_potol('ugyfel_jegy', 'idx_valtozott', 'valtozott');
CALL sp_oszlop_potol('egyszeri', 'valtozott', 'TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP');
CALL sp_index_potol('egyszeri', 'idx_valtozott', 'valtozott');
-- Added uncounted: sp_osszes_db_frissit at the end of this file counts them,
-- and their indexes are built after that.
CALL sp_oszlop_potol('ugyfel', 'osszes_db', 'INT NOT NULL DEFAULT 0');
CALL sp_oszlop_potol('ugyfel', 'osszes_db_ig', 'DATE DEFAULT NULL');

-- The running total behind kassza.egyenleg: the insert trigger below fills
-- a new entry's balance from it, unless the row brings its own (a dump being
-- loaded back).
CREATE TABLE IF NOT EXISTS kassza_egyenleg (
 kassza_egyenleg INT NOT NULL,
 egyenleg DOUBLE NOT NULL DEFAULT 0,
 PRIMARY KEY (kassza_egyenleg)
) ENGINE=InnoDB;

-- The booking keys (see the top of this file): the operation that took the
-- key and the keys of what its first run made, for a later run to answer.
-- Two runs of one key at once meet at the primary key: on one server the
-- second waits for the first and then finds its key, on a cluster the second
-- fails certification (a deadlock error) and its retry finds it.
CREATE TABLE IF NOT EXISTS muveletkulcs (
 muveletkulcs VARCHAR(40) CHARACTER SET latin2 COLLATE latin2_bin NOT NULL,
 muvelet VARCHAR(20) CHARACTER SET latin2 COLLATE latin2_hungarian_ci NOT NULL,
 ugyfel INT,
 mozgas INT,
 rendeles INT,
 kassza INT,
 ugyfel_jegy INT,
 egyszeri INT,
 db INT,
 rogzitve DATETIME DEFAULT CURRENT_TIMESTAMP,
 PRIMARY KEY (muveletkulcs)
) ENGINE=InnoDB;

-- The desks of the venue, each by the key its journal made for it, with the
-- last time it read its journal's rows. A desk admitting without the server
-- takes at most its share of a pass's units, the units divided by the number
-- of desks here, so that the desks together never promise more than a pass
-- holds. A desk taken out of service is deleted here by hand.
CREATE TABLE IF NOT EXISTS pult (
 pult VARCHAR(40) CHARACTER SET latin2 COLLATE latin2_bin NOT NULL,
 pult_nev VARCHAR(50),
 utoljara DATETIME,
 PRIMARY KEY (pult)
) ENGINE=InnoDB;

-- Guests whose stored total a trigger could not change: the statement that
-- changed their passes read ugyfel itself, which the server then keeps a
-- trigger from writing. sp_osszes_db_frissit counts them again.
CREATE TABLE IF NOT EXISTS ugyfel_frissit (
 ugyfel INT NOT NULL,
 PRIMARY KEY (ugyfel)
) ENGINE=InnoDB;

-- Brings the stored balances of an upgraded database in line.
UPDATE kassza k
JOIN (SELECT kassza, SUM(IFNULL(osszeg, 0)) OVER (ORDER BY kassza) AS e FROM kassza) s ON s.kassza = k.kassza
SET k.egyenleg = s.e
WHERE NOT (k.egyenleg <=> s.e);

INSERT INTO kassza_egyenleg (kassza_egyenleg, egyenleg)
SELECT 1, IFNULL(SUM(IFNULL(osszeg, 0)), 0) FROM kassza
ON DUPLICATE KEY UPDATE egyenleg = VALUES(egyenleg);

-- Types the procedures write. 'S' sale and 'T' its reversal (whose amount is
-- already negated) go to the cash desk at the amount times szorzo, 'B' pass
-- entries do not.
INSERT IGNORE INTO prntip (prntip, prntip_nev, szorzo, kellkassza)
VALUES ('B', 'Bérletes belépés', 0, 'N'),
 ('S', 'Eladás', 1, 'I'),
 ('T', 'Sztornó', 1, 'I');

-- Cash entries booked from movements: 'E' sales, 'V' their reversals.
INSERT IGNORE INTO kasszatip (kasszatip, kasszatip_nev, szorzo)
VALUES ('E', 'Eladás', 1),
 ('V', 'Sztornó', 1);

delimiter $$

DROP FUNCTION IF EXISTS fn_ean8checksum $$
-- The first 7 digits in, the 8-digit code out. Anything else gives NULL.
CREATE FUNCTION fn_ean8checksum(pkod VARCHAR(20)) RETURNS VARCHAR(8) DETERMINISTIC NO SQL
BEGIN
  DECLARE i INT DEFAULT 1;
  DECLARE osszeg INT DEFAULT 0;
  IF pkod IS NULL OR pkod NOT REGEXP '^[0-9]{7}$' THEN
    RETURN NULL;
  END IF;
  WHILE i <= 7 DO
    SET osszeg = osszeg + CAST(SUBSTRING(pkod, i, 1) AS UNSIGNED) * IF(i % 2 = 1, 3, 1);
    SET i = i + 1;
  END WHILE;
  RETURN CONCAT(pkod, (10 - osszeg % 10) % 10);
END $$

DROP FUNCTION IF EXISTS fn_ftstr $$
-- An amount as the desk prints it: blank thousands separator, decimals only
-- when there are any ("1 350", "849,15").
CREATE FUNCTION fn_ftstr(posszeg DOUBLE) RETURNS VARCHAR(30) DETERMINISTIC NO SQL
BEGIN
  IF posszeg IS NULL THEN
    RETURN '';
  END IF;
  RETURN REPLACE(REPLACE(FORMAT(posszeg, IF(ROUND(posszeg) = ROUND(posszeg, 2), 0, 2)), ',', ' '), '.', ',');
END $$

DROP TRIGGER IF EXISTS tr_kassza_egyenleg $$
-- Every cash entry, from any procedure or statement, gets its balance here.
-- The lock on the running total puts concurrent entries in order.
CREATE TRIGGER tr_kassza_egyenleg BEFORE INSERT ON kassza FOR EACH ROW
torzs: BEGIN
  DECLARE v_elozo DOUBLE DEFAULT NULL;
  -- The rows of a dump being loaded come back as they were dumped.
  IF @ovix_visszatoltes IS NOT NULL THEN
    LEAVE torzs;
  END IF;
  SET NEW.osszeg = IFNULL(NEW.osszeg, 0);
  IF NEW.egyenleg IS NULL THEN
    SELECT egyenleg INTO v_elozo FROM kassza_egyenleg WHERE kassza_egyenleg = 1 FOR UPDATE;
    IF v_elozo IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Hiányzik a kassza egyenleg sora.';
    END IF;
    SET NEW.egyenleg = v_elozo + NEW.osszeg;
    UPDATE kassza_egyenleg SET egyenleg = NEW.egyenleg WHERE kassza_egyenleg = 1;
  END IF;
END $$

DROP TRIGGER IF EXISTS tr_kasszatip_kod $$
-- A cash type posted without a code gets the first free letter or digit.
CREATE TRIGGER tr_kasszatip_kod BEFORE INSERT ON kasszatip FOR EACH ROW
torzs: BEGIN
  DECLARE v_kodok VARCHAR(36) DEFAULT 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789';
  DECLARE i INT DEFAULT 1;
  -- The rows of a dump being loaded come back as they were dumped.
  IF @ovix_visszatoltes IS NOT NULL THEN
    LEAVE torzs;
  END IF;
  IF NEW.kasszatip IS NULL OR NEW.kasszatip = '' OR NEW.kasszatip = ' ' THEN
    SET NEW.kasszatip = NULL;
    WHILE NEW.kasszatip IS NULL AND i <= LENGTH(v_kodok) DO
      IF NOT EXISTS (SELECT 1 FROM kasszatip WHERE kasszatip = SUBSTRING(v_kodok, i, 1)) THEN
        SET NEW.kasszatip = SUBSTRING(v_kodok, i, 1);
      END IF;
      SET i = i + 1;
    END WHILE;
    IF NEW.kasszatip IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs több szabad kassza típus kód.';
    END IF;
  END IF;
  IF NEW.szorzo IS NULL THEN
    SET NEW.szorzo = 1;
  END IF;
END $$

DROP TRIGGER IF EXISTS tr_egyszeri_egyszer $$
-- A one-time ticket admits once: marking a used ticket used again (a second
-- desk scanning the same code at the same moment) is refused. Filling in the
-- code of a new ticket changes ean and stays allowed.
CREATE TRIGGER tr_egyszeri_egyszer BEFORE UPDATE ON egyszeri FOR EACH ROW
BEGIN
  IF OLD.felhasznalva = 'I' AND NEW.felhasznalva = 'I' AND NEW.ean <=> OLD.ean THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A jegyet már felhasználták.';
  END IF;
END $$

DROP TRIGGER IF EXISTS tr_egyszeri_eladas $$
-- A ticket inserted by a desk right after sp_rendelkonyvel (no sale named)
-- belongs to a one-time line of the order booked on this connection that
-- still lacks tickets, so that reversing that sale voids it.
CREATE TRIGGER tr_egyszeri_eladas BEFORE INSERT ON egyszeri FOR EACH ROW
torzs: BEGIN
  -- The rows of a dump being loaded come back as they were dumped.
  IF @ovix_visszatoltes IS NOT NULL THEN
    LEAVE torzs;
  END IF;
  IF NEW.mozgas IS NULL AND @ovix_konyvelt IS NOT NULL THEN
    SET NEW.mozgas = (SELECT m.mozgas FROM mozgas m JOIN rendeles_sor rs ON rs.rendeles_sor = m.rendeles_sor
                      WHERE rs.rendeles = @ovix_konyvelt AND m.termek = NEW.termek AND m.prntip = 'S'
                       AND (SELECT COUNT(*) FROM egyszeri e WHERE e.mozgas = m.mozgas) < GREATEST(IFNULL(m.db, 0), 1)
                      ORDER BY m.mozgas LIMIT 1);
  END IF;
END $$

-- ugyfel.osszes_db follows every change of a pass by the difference it
-- makes today, without reading the guest's other passes: two desks changing
-- two passes of one guest at once then both count, and the lock order stays
-- pass before guest. osszes_db_ig only ever moves earlier here, so a total
-- goes stale no later than the first counted pass expires.
-- The triggers write the guest's row themselves. Through a procedure they
-- called, a node of a cluster that met another node's change of the same
-- pass failed the change with "table doesn't exist", or held its commit
-- until the lock wait ran out.
-- A statement that reads ugyfel itself keeps its triggers from writing it
-- (1442): its guests are left to sp_osszes_db_frissit.
DROP PROCEDURE IF EXISTS sp_osszes_db_valtozik $$

DROP TRIGGER IF EXISTS tr_osszes_db_uj $$
CREATE TRIGGER tr_osszes_db_uj AFTER INSERT ON ugyfel_jegy FOR EACH ROW
BEGIN
  DECLARE CONTINUE HANDLER FOR 1442
    INSERT IGNORE INTO ugyfel_frissit (ugyfel) VALUES (NEW.ugyfel);
  -- A dump being loaded brings the totals with the guests.
  IF @ovix_visszatoltes IS NULL AND NEW.lejarat >= CURDATE() THEN
    UPDATE ugyfel SET osszes_db = osszes_db + NEW.db, osszes_db_ig = LEAST(osszes_db_ig, NEW.lejarat)
    WHERE ugyfel = NEW.ugyfel;
  END IF;
END $$

DROP TRIGGER IF EXISTS tr_osszes_db_torol $$
CREATE TRIGGER tr_osszes_db_torol AFTER DELETE ON ugyfel_jegy FOR EACH ROW
BEGIN
  DECLARE CONTINUE HANDLER FOR 1442
    INSERT IGNORE INTO ugyfel_frissit (ugyfel) VALUES (OLD.ugyfel);
  IF @ovix_visszatoltes IS NULL AND OLD.lejarat >= CURDATE() THEN
    UPDATE ugyfel SET osszes_db = osszes_db - OLD.db WHERE ugyfel = OLD.ugyfel;
  END IF;
END $$

DROP TRIGGER IF EXISTS tr_osszes_db_modosit $$
CREATE TRIGGER tr_osszes_db_modosit AFTER UPDATE ON ugyfel_jegy FOR EACH ROW
torzs: BEGIN
  DECLARE v_regi INT DEFAULT IF(OLD.lejarat >= CURDATE(), OLD.db, 0);
  DECLARE v_uj INT DEFAULT IF(NEW.lejarat >= CURDATE(), NEW.db, 0);
  DECLARE v_lejarat DATE DEFAULT IF(NEW.lejarat >= CURDATE(), NEW.lejarat, NULL);
  DECLARE CONTINUE HANDLER FOR 1442
    INSERT IGNORE INTO ugyfel_frissit (ugyfel) VALUES (OLD.ugyfel), (NEW.ugyfel);
  IF @ovix_visszatoltes IS NOT NULL THEN
    LEAVE torzs;
  END IF;
  IF OLD.ugyfel <> NEW.ugyfel THEN
    IF v_regi <> 0 THEN
      UPDATE ugyfel SET osszes_db = osszes_db - v_regi WHERE ugyfel = OLD.ugyfel;
    END IF;
    IF v_lejarat IS NOT NULL THEN
      UPDATE ugyfel SET osszes_db = osszes_db + v_uj, osszes_db_ig = LEAST(osszes_db_ig, v_lejarat)
      WHERE ugyfel = NEW.ugyfel;
    END IF;
  ELSEIF v_uj <> v_regi OR NOT (v_lejarat <=> IF(OLD.lejarat >= CURDATE(), OLD.lejarat, NULL)) THEN
    UPDATE ugyfel SET osszes_db = osszes_db + v_uj - v_regi,
     osszes_db_ig = IF(v_lejarat IS NULL, osszes_db_ig, LEAST(osszes_db_ig, v_lejarat))
    WHERE ugyfel = NEW.ugyfel;
  END IF;
END $$

-- Counts again the totals that no longer stand (a counted pass expired, a
-- guest not counted yet, one a trigger could not change): a range of
-- idx_osszes_db_ig, empty on most calls. The guest list calls it before it
-- sorts by the total.
DROP PROCEDURE IF EXISTS sp_osszes_db_frissit $$
CREATE PROCEDURE sp_osszes_db_frissit()
BEGIN
  IF EXISTS (SELECT 1 FROM ugyfel_frissit) THEN
    START TRANSACTION;
    UPDATE ugyfel u JOIN ugyfel_frissit f ON f.ugyfel = u.ugyfel SET u.osszes_db_ig = NULL;
    DELETE FROM ugyfel_frissit;
    COMMIT;
  END IF;
  UPDATE ugyfel u
  SET u.osszes_db = (SELECT IFNULL(SUM(uj.db), 0) FROM ugyfel_jegy uj
                     WHERE uj.ugyfel = u.ugyfel AND uj.lejarat >= CURDATE()),
   u.osszes_db_ig = IFNULL((SELECT MIN(uj.lejarat) FROM ugyfel_jegy uj
                            WHERE uj.ugyfel = u.ugyfel AND uj.lejarat >= CURDATE()), '9999-12-31')
  WHERE u.osszes_db_ig IS NULL OR u.osszes_db_ig < CURDATE();
END $$

delimiter ;

-- Guests that are not deleted, the cash-sale guest among them (the settings
-- may name any guest for it). db is the total of the occasions left on
-- passes that have not expired. Numbers become DOUBLE by arithmetic with a
-- floating literal: CAST AS DOUBLE is missing from older servers.
-- osszes_db is the stored copy of db that the guest list sorts by (see
-- sp_osszes_db_frissit), db itself is always counted.
CREATE OR REPLACE VIEW vw_ugyfel AS
SELECT u.ugyfel, u.ugyfel_nev, u.kartya, u.telefon, u.emil, u.torolve, u.felhasznalo, u.rogzitve,
 (SELECT IFNULL(SUM(uj.db), 0) FROM ugyfel_jegy uj WHERE uj.ugyfel = u.ugyfel AND uj.lejarat >= CURDATE()) * 1E0
  AS db,
 u.megjegyzes, u.osszes_db
FROM ugyfel u
WHERE u.torolve = 'N';

CREATE OR REPLACE VIEW vw_ugyfel_jegy AS
SELECT uj.ugyfel_jegy, uj.ugyfel, uj.jegy, j.jegy_nev, uj.lejarat, uj.db
FROM ugyfel_jegy uj
LEFT JOIN jegy j ON j.jegy = uj.jegy;

CREATE OR REPLACE VIEW vw_ugyfeljegy AS
SELECT u.ugyfel, u.kartya, u.ugyfel_nev, j.jegy_nev, uj.lejarat, uj.db
FROM ugyfel_jegy uj
JOIN ugyfel u ON u.ugyfel = uj.ugyfel
LEFT JOIN jegy j ON j.jegy = uj.jegy
WHERE u.torolve = 'N';

-- perar: the price of one occasion of a per-occasion pass, else the price.
-- sorstr: what the product gives, at most 65 characters.
CREATE OR REPLACE VIEW vw_termek AS
SELECT t.termek, t.termek_nev, t.ezberlet, t.jegy, t.db, t.ar, j.jegy_nev, bt.berlettip_nev,
 IF(t.ezberlet = 'I' AND IFNULL(t.berlettip, 0) = 0 AND t.db > 0, t.ar / t.db, t.ar) * 1E0 AS perar,
 CAST(LEFT(CASE
  WHEN t.ezberlet = 'I' AND IFNULL(t.berlettip, 0) = 0
   THEN CONCAT(IFNULL(j.jegy_nev, ''), ' - ', IFNULL(t.db, 0), ' alkalom, ', IFNULL(j.lejarat, 0), ' napig')
  WHEN t.ezberlet = 'I' THEN CONCAT(IFNULL(j.jegy_nev, ''), ' - ', IFNULL(bt.berlettip_nev, ''), ' bérlet')
  WHEN t.egyszeri = 'I' THEN 'Egyszeri belépőjegy'
  ELSE '' END, 65) AS CHAR(65)) AS sorstr,
 t.vankedv
FROM termek t
LEFT JOIN jegy j ON j.jegy = t.jegy
LEFT JOIN berlettip bt ON bt.berlettip = t.berlettip
WHERE t.torolve = 'N';

CREATE OR REPLACE VIEW vw_csaktermek AS
SELECT * FROM vw_termek WHERE IFNULL(ezberlet, 'N') <> 'I';

-- sorstr: quantity and unit price, at most 33 characters.
CREATE OR REPLACE VIEW vw_rendeles_sor AS
SELECT rs.rendeles_sor, rs.rendeles, rs.termek, rs.db, rs.egysar, rs.megjegyzes, rs.felhasznalo, rs.rogzitve,
 t.termek_nev, t.ezberlet,
 IFNULL(rs.db, 0) * IFNULL(rs.egysar, 0) * 1E0 AS osszar,
 CAST(LEFT(CONCAT(IFNULL(rs.db, 0), ' x ', fn_ftstr(IFNULL(rs.egysar, 0)), ' Ft'), 33) AS CHAR(33)) AS sorstr,
 t.egyszeri
FROM rendeles_sor rs
LEFT JOIN termek t ON t.termek = rs.termek;

-- One row per order line for the receipt.
CREATE OR REPLACE VIEW vw_rendeles AS
SELECT r.rendeles, rs.rendeles_sor, r.ugyfel,
 CAST(CONCAT('Rendelés: ', LPAD(r.rendeles, 8, '0'), ' (', IFNULL(DATE_FORMAT(r.datum, '%Y.%m.%d'), ''), ')')
  AS CHAR(40)) AS rendelesazon,
 t.termek_nev,
 CAST(LEFT(CONCAT(IFNULL(rs.db, 0), ' x ', fn_ftstr(IFNULL(rs.egysar, 0)), ' Ft'), 33) AS CHAR(33)) AS sorx,
 CAST(CONCAT(fn_ftstr(IFNULL(rs.db, 0) * IFNULL(rs.egysar, 0)), ' Ft') AS CHAR(33)) AS sorarstr,
 IFNULL(rs.db, 0) * IFNULL(rs.egysar, 0) * 1E0 AS sorar,
 (SELECT tu.tulajdonos FROM tulajdonos tu LIMIT 1) AS tulajdonos
FROM rendeles r
JOIN rendeles_sor rs ON rs.rendeles = r.rendeles
LEFT JOIN termek t ON t.termek = rs.termek;

-- mozgasstr: the document number in 8 digits. tetel: the ticket type of an
-- entry, else the product, else (a reversed entry) the original's type.
CREATE OR REPLACE VIEW vw_mozgas AS
SELECT m.mozgas, CAST(LPAD(m.mozgas, 8, '0') AS CHAR(8)) AS mozgasstr, u.ugyfel_nev,
 COALESCE(j.jegy_nev, t.termek_nev, ej.jegy_nev) AS tetel,
 m.datum, m.ar, m.storno, m.prntip, m.rogzitve
FROM mozgas m
LEFT JOIN ugyfel u ON u.ugyfel = m.ugyfel
LEFT JOIN jegy j ON j.jegy = m.jegy
LEFT JOIN termek t ON t.termek = m.termek
LEFT JOIN mozgas e ON e.mozgas = m.eredeti
LEFT JOIN jegy ej ON ej.jegy = e.jegy;

-- Entries with a pass that have not been reversed.
CREATE OR REPLACE VIEW vw_felhasznal AS
SELECT m.mozgas, m.ugyfel, u.kartya, u.ugyfel_nev, m.jegy, j.jegy_nev, m.datum, m.rogzitve
FROM mozgas m
LEFT JOIN ugyfel u ON u.ugyfel = m.ugyfel
LEFT JOIN jegy j ON j.jegy = m.jegy
WHERE m.prntip = 'B' AND m.storno = 'N';

-- vanmeg is written by sp_belep after it has taken the units.
CREATE OR REPLACE VIEW vw_jegynyomtat AS
SELECT m.mozgas, u.kartya, u.ugyfel_nev, j.jegy_nev, m.rogzitve, IFNULL(m.vanmeg, 0) * 1E0 AS vanmeg
FROM mozgas m
LEFT JOIN ugyfel u ON u.ugyfel = m.ugyfel
LEFT JOIN jegy j ON j.jegy = m.jegy;

-- The entries of today by pass or one-time ticket, for the quick-entry
-- page's list (the newest 20, by mozgas descending).
CREATE OR REPLACE VIEW vw_mai_belepes AS
SELECT m.mozgas, u.ugyfel_nev, IF(j.jegy_nev IS NULL, t.termek_nev, j.jegy_nev) AS jegy_nev, m.rogzitve
FROM mozgas m
JOIN ugyfel u ON u.ugyfel = m.ugyfel
LEFT JOIN jegy j ON j.jegy = m.jegy
LEFT JOIN termek t ON t.termek = m.termek
WHERE m.datum = CURDATE() AND (j.jegy_nev IS NOT NULL OR m.prntip = 'A');

CREATE OR REPLACE VIEW vw_egyszeri AS
SELECT e.egyszeri, e.termek, e.ean, e.dat_kiadva, e.dat_felhasznalva, e.felhasznalva, t.termek_nev
FROM egyszeri e
LEFT JOIN termek t ON t.termek = e.termek;

-- osszeg is stored signed, egyenleg is the balance after the entry, so every
-- column is right whatever period the list is narrowed to.
CREATE OR REPLACE VIEW vw_kassza AS
SELECT k.kassza, k.kasszatip, kt.kasszatip_nev, k.mozgas, k.datum, k.szoveg,
 k.egyenleg - k.osszeg AS nyito, k.osszeg, k.egyenleg AS zaro,
 GREATEST(k.osszeg, 0) AS bevetel, LEAST(k.osszeg, 0) AS kiadas,
 k.felhasznalo, k.rogzitve
FROM kassza k
LEFT JOIN kasszatip kt ON kt.kasszatip = k.kasszatip;

-- cimstr: postal code, city and street on one line, at most 255 characters.
CREATE OR REPLACE VIEW vw_ugyfel_megjegyzes AS
SELECT um.ugyfel_megjegyzes, um.ugyfel, um.rovid, um.datum, u.ugyfel_nev, u.kartya, u.telefon,
 CAST(LEFT(CONCAT_WS(' ', NULLIF(TRIM(u.irsz), ''), NULLIF(TRIM(u.varos), ''), NULLIF(TRIM(u.cim), '')), 255)
  AS CHAR(255)) AS cimstr,
 um.felhasznalo, um.rogzitve, um.megjegyzes
FROM ugyfel_megjegyzes um
JOIN ugyfel u ON u.ugyfel = um.ugyfel
WHERE u.torolve = 'N';

delimiter $$

DROP PROCEDURE IF EXISTS sp_belep_rogzit $$
-- An entry with a pass of ticket type pjegy for the guest of card pkartya
-- (inside the caller's transaction).
-- Units: 0 or NULL (an empty unit box) count as 1, a negative number is
-- refused. A valid weekly, monthly or yearly pass admits without taking
-- anything. Otherwise the units come off the per-occasion pass that expires
-- first among those holding enough of them. When none holds enough the entry
-- is refused before anything changes, so db never goes below 0. The movement
-- records the units taken and in vanmeg the occasions of this ticket type
-- the guest has left afterwards. @ovix_mozgas: the entry.
CREATE PROCEDURE sp_belep_rogzit(IN pjegy INT, IN pkartya VARCHAR(255), IN pfelhasznalo VARCHAR(15), IN pdb INT)
BEGIN
  DECLARE v_ugyfel INT DEFAULT NULL;
  DECLARE v_pass INT DEFAULT NULL;
  DECLARE v_kind INT DEFAULT 0;
  DECLARE v_db INT;
  DECLARE v_zar INT;
  SET @ovix_mozgas = NULL;
  SET v_db = IF(pdb IS NULL OR pdb = 0, 1, pdb);
  IF v_db < 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Hibás egységszám.';
  END IF;
  SELECT ugyfel INTO v_ugyfel FROM ugyfel WHERE kartya = pkartya AND CAST(kartya AS BINARY) = CAST(pkartya AS BINARY) LIMIT 1;
  IF v_ugyfel IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ismeretlen kártya.';
  END IF;
  -- Every pass of this guest and type stays locked until the entry is done.
  SELECT COUNT(*) INTO v_zar FROM ugyfel_jegy WHERE ugyfel = v_ugyfel AND jegy = pjegy FOR UPDATE;
  SELECT ugyfel_jegy, berlettip INTO v_pass, v_kind FROM ugyfel_jegy
  WHERE ugyfel = v_ugyfel AND jegy = pjegy AND lejarat >= CURDATE() AND db > 0 AND berlettip > 0
  ORDER BY lejarat DESC, ugyfel_jegy LIMIT 1 FOR UPDATE;
  IF v_pass IS NULL THEN
    SELECT ugyfel_jegy, berlettip INTO v_pass, v_kind FROM ugyfel_jegy
    WHERE ugyfel = v_ugyfel AND jegy = pjegy AND lejarat >= CURDATE() AND db >= v_db AND berlettip = 0
    ORDER BY lejarat, ugyfel_jegy LIMIT 1 FOR UPDATE;
    IF v_pass IS NULL THEN
      IF EXISTS (SELECT 1 FROM ugyfel_jegy WHERE ugyfel = v_ugyfel AND jegy = pjegy AND lejarat >= CURDATE()
                 AND db > 0) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs elég felhasználható egység.';
      END IF;
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs felhasználható egység.';
    END IF;
    UPDATE ugyfel_jegy SET db = db - v_db WHERE ugyfel_jegy = v_pass;
  END IF;
  INSERT INTO mozgas (prntip, ugyfel, termek, jegy, datum, db, ar, felhasznalo, ugyfel_jegy, vanmeg)
  SELECT 'B', v_ugyfel, NULL, pjegy, CURDATE(), IF(v_kind = 0, v_db, 0), 0, pfelhasznalo, v_pass,
   (SELECT SUM(db) FROM ugyfel_jegy WHERE ugyfel = v_ugyfel AND jegy = pjegy AND lejarat >= CURDATE());
  SET @ovix_mozgas = LAST_INSERT_ID();
END $$

DROP PROCEDURE IF EXISTS sp_belep $$
-- An entry with a pass (sp_belep_rogzit) in a transaction of its own.
CREATE PROCEDURE sp_belep(IN pjegy INT, IN pkartya VARCHAR(255), IN pfelhasznalo VARCHAR(15), IN pdb INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_belep_rogzit(pjegy, pkartya, pfelhasznalo, pdb);
  COMMIT;
END $$

DROP PROCEDURE IF EXISTS sp_ujrendeles $$
-- A new order also ends the pass grants of an order booked earlier on this
-- connection (see sp_termek_elad).
CREATE PROCEDURE sp_ujrendeles(IN pugyfel INT, IN pfelhasznalo VARCHAR(15))
BEGIN
  SET @ovix_rendeles = NULL, @ovix_konyvelt = NULL;
  INSERT INTO rendeles (ugyfel, datum, ar, felhasznalo, torolve, konyvelve)
  VALUES (pugyfel, CURDATE(), 0, pfelhasznalo, 'N', 'N');
  SET @ovix_rendeles = LAST_INSERT_ID();
END $$

DROP PROCEDURE IF EXISTS sp_rendeles_zar $$
-- Locks an open order for a change of its lines or its booking (inside the
-- caller's transaction). A booked order is final, a discarded one is gone.
CREATE PROCEDURE sp_rendeles_zar(IN prendeles INT)
BEGIN
  DECLARE v_konyvelve CHAR(1) DEFAULT NULL;
  DECLARE v_torolve CHAR(1);
  SELECT konyvelve, torolve INTO v_konyvelve, v_torolve FROM rendeles WHERE rendeles = prendeles FOR UPDATE;
  IF v_konyvelve IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen rendelés.';
  END IF;
  IF v_konyvelve = 'I' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A rendelés már le van könyvelve.';
  END IF;
  IF v_torolve = 'I' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A rendelés törölve van.';
  END IF;
END $$

DROP PROCEDURE IF EXISTS sp_rendeles_osszeg $$
-- Keeps rendeles.ar equal to the total of its lines.
CREATE PROCEDURE sp_rendeles_osszeg(IN prendeles INT)
BEGIN
  UPDATE rendeles
  SET ar = (SELECT IFNULL(SUM(IFNULL(db, 0) * IFNULL(egysar, 0)), 0) FROM rendeles_sor WHERE rendeles = prendeles)
  WHERE rendeles = prendeles;
END $$

DROP PROCEDURE IF EXISTS sp_ujsor $$
CREATE PROCEDURE sp_ujsor(IN prendeles INT, IN ptermek INT, IN pdb INT, IN pegysar DOUBLE,
                          IN pmegjegyzes VARCHAR(50), IN pfelhasznalo VARCHAR(15))
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  SET @ovix_rendeles_sor = NULL;
  START TRANSACTION;
  CALL sp_rendeles_zar(prendeles);
  INSERT INTO rendeles_sor (rendeles, termek, db, egysar, megjegyzes, felhasznalo)
  VALUES (prendeles, ptermek, pdb, pegysar, pmegjegyzes, pfelhasznalo);
  SET @ovix_rendeles_sor = LAST_INSERT_ID();
  CALL sp_rendeles_osszeg(prendeles);
  COMMIT;
END $$

DROP PROCEDURE IF EXISTS sp_sortorol $$
CREATE PROCEDURE sp_sortorol(IN prendeles_sor INT)
BEGIN
  DECLARE v_rendeles INT DEFAULT NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  SELECT rendeles INTO v_rendeles FROM rendeles_sor WHERE rendeles_sor = prendeles_sor;
  IF v_rendeles IS NOT NULL THEN
    CALL sp_rendeles_zar(v_rendeles);
    DELETE FROM rendeles_sor WHERE rendeles_sor = prendeles_sor;
    CALL sp_rendeles_osszeg(v_rendeles);
  END IF;
  COMMIT;
END $$

DROP PROCEDURE IF EXISTS sp_mozgas_kasszaba $$
-- Books one movement into the cash desk at its amount times prntip.szorzo
-- (inside the caller's transaction, the movement already locked), on the
-- movement's own day, also when the booking runs past midnight. Nothing is
-- booked for a type that does not belong in the cash desk.
CREATE PROCEDURE sp_mozgas_kasszaba(IN pmozgas INT)
BEGIN
  SET @ovix_kassza = NULL;
  INSERT INTO kassza (kasszatip, mozgas, datum, szoveg, osszeg, felhasznalo)
  SELECT IF(m.prntip = 'T', 'V', 'E'), m.mozgas, IFNULL(m.datum, CURDATE()),
   LEFT(CONCAT(IF(m.prntip = 'T', 'Sztornó: ', ''), IFNULL(t.termek_nev, ''), ' (', LPAD(m.mozgas, 8, '0'), ')'), 50),
   IFNULL(m.ar, 0) * IFNULL(p.szorzo, 0), m.felhasznalo
  FROM mozgas m
  JOIN prntip p ON p.prntip = m.prntip
  LEFT JOIN termek t ON t.termek = m.termek
  WHERE m.mozgas = pmozgas AND p.kellkassza = 'I';
  IF ROW_COUNT() > 0 THEN
    SET @ovix_kassza = LAST_INSERT_ID();
  END IF;
END $$

DROP PROCEDURE IF EXISTS sp_rendeles_konyvel $$
-- The booking of an open order (inside the caller's transaction): locks it,
-- then one 'S' movement and one cash entry per line as the database holds
-- the lines, and marks it booked, every line on one day. The movements carry
-- pfelhasznalo, or the order's user when it is NULL. @ovix_mozgas and @ovix_kassza hold the last
-- movement and cash entry.
CREATE PROCEDURE sp_rendeles_konyvel(IN prendeles INT, IN pfelhasznalo VARCHAR(15))
BEGIN
  DECLARE v_vege INT DEFAULT 0;
  DECLARE v_sor INT;
  DECLARE v_mozgas INT DEFAULT NULL;
  DECLARE v_kassza INT DEFAULT NULL;
  DECLARE v_nap DATE DEFAULT CURDATE();
  DECLARE c_sorok CURSOR FOR SELECT rendeles_sor FROM rendeles_sor WHERE rendeles = prendeles ORDER BY rendeles_sor;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_vege = 1;
  CALL sp_rendeles_zar(prendeles);
  OPEN c_sorok;
  sorok: LOOP
    FETCH c_sorok INTO v_sor;
    IF v_vege = 1 THEN
      LEAVE sorok;
    END IF;
    INSERT INTO mozgas (prntip, ugyfel, termek, jegy, datum, db, ar, felhasznalo, rendeles_sor)
    SELECT 'S', r.ugyfel, rs.termek, NULL, v_nap, rs.db, IFNULL(rs.db, 0) * IFNULL(rs.egysar, 0),
     IFNULL(pfelhasznalo, r.felhasznalo), rs.rendeles_sor
    FROM rendeles_sor rs JOIN rendeles r ON r.rendeles = rs.rendeles
    WHERE rs.rendeles_sor = v_sor;
    SET v_mozgas = LAST_INSERT_ID();
    CALL sp_mozgas_kasszaba(v_mozgas);
    SET v_kassza = IFNULL(@ovix_kassza, v_kassza);
  END LOOP;
  CLOSE c_sorok;
  UPDATE rendeles SET konyvelve = 'I' WHERE rendeles = prendeles;
  SET @ovix_mozgas = v_mozgas, @ovix_kassza = v_kassza;
END $$

DROP PROCEDURE IF EXISTS sp_rendelkonyvel $$
-- Books a paid order once (sp_rendeles_konyvel in a transaction of its
-- own). The passes and tickets of its lines are then made by the caller:
-- sp_termek_elad finds the movements of this order through @ovix_konyvelt.
-- sp_fizet does all of it in one transaction.
CREATE PROCEDURE sp_rendelkonyvel(IN prendeles INT)
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  SET @ovix_mozgas = NULL, @ovix_kassza = NULL, @ovix_rendeles = prendeles, @ovix_konyvelt = NULL;
  START TRANSACTION;
  CALL sp_rendeles_konyvel(prendeles, NULL);
  COMMIT;
  SET @ovix_konyvelt = prendeles;
END $$

DROP PROCEDURE IF EXISTS sp_berlet_ad $$
-- Grants pdarab passes of the product of sale movement pmozgas to its guest
-- (inside the caller's transaction) and marks the movement as granted, so
-- that no later call mistakes it for a sale still waiting for its pass.
-- Expiry and occasions: per occasion today + jegy.lejarat days with
-- termek.db occasions, weekly, monthly and yearly today + one week, month or
-- year less a day with db 1, which entries do not reduce. The cash-sale
-- guest gets no pass: its card admits anyone who holds it.
-- @ovix_ugyfel_jegy: the last pass granted.
CREATE PROCEDURE sp_berlet_ad(IN pmozgas INT, IN pdarab INT)
BEGIN
  DECLARE v_ugyfel INT;
  DECLARE v_kind INT;
  DECLARE v_jegy INT;
  DECLARE v_db INT;
  DECLARE v_napok INT;
  DECLARE v_lejarat DATE;
  DECLARE i INT DEFAULT 0;
  SELECT m.ugyfel, IF(IFNULL(t.berlettip, 0) BETWEEN 0 AND 3, IFNULL(t.berlettip, 0), 0), t.jegy, t.db,
   GREATEST(IFNULL(j.lejarat, 0), 0)
  INTO v_ugyfel, v_kind, v_jegy, v_db, v_napok
  FROM mozgas m JOIN termek t ON t.termek = m.termek LEFT JOIN jegy j ON j.jegy = t.jegy
  WHERE m.mozgas = pmozgas;
  IF EXISTS (SELECT 1 FROM beallit WHERE kasszaugyfel = v_ugyfel) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Készpénzes vásárló nem kaphat bérletet.';
  END IF;
  SET v_lejarat = CASE v_kind
    WHEN 1 THEN CURDATE() + INTERVAL 1 WEEK - INTERVAL 1 DAY
    WHEN 2 THEN CURDATE() + INTERVAL 1 MONTH - INTERVAL 1 DAY
    WHEN 3 THEN CURDATE() + INTERVAL 1 YEAR - INTERVAL 1 DAY
    ELSE CURDATE() + INTERVAL v_napok DAY END;
  WHILE i < pdarab DO
    INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db, mozgas, berlettip)
    VALUES (v_ugyfel, v_jegy, v_lejarat, IF(v_kind = 0, IFNULL(v_db, 0), 1), pmozgas, v_kind);
    SET @ovix_ugyfel_jegy = LAST_INSERT_ID();
    UPDATE mozgas SET ugyfel_jegy = @ovix_ugyfel_jegy WHERE mozgas = pmozgas;
    SET i = i + 1;
  END WHILE;
END $$

DROP PROCEDURE IF EXISTS sp_egyszeri_kiad $$
-- Issues pdarab one-time tickets of the product of sale movement pmozgas
-- (inside the caller's transaction), each with its EAN-8 code "99" + key in
-- five digits + check digit.
CREATE PROCEDURE sp_egyszeri_kiad(IN pmozgas INT, IN pdarab INT)
BEGIN
  DECLARE i INT DEFAULT 0;
  DECLARE v_egyszeri INT;
  WHILE i < pdarab DO
    INSERT INTO egyszeri (termek, mozgas) SELECT termek, mozgas FROM mozgas WHERE mozgas = pmozgas;
    SET v_egyszeri = LAST_INSERT_ID();
    UPDATE egyszeri SET ean = fn_ean8checksum(CONCAT('99', LPAD(egyszeri, 5, '0'))) WHERE egyszeri = v_egyszeri;
    SET i = i + 1;
  END WHILE;
END $$

DROP PROCEDURE IF EXISTS sp_fizet_rogzit $$
-- Pays an open order (inside the caller's transaction): locks it (a booked
-- or discarded order is refused), books it with one sale movement and cash
-- entry per line, grants the passes of its pass lines and issues the
-- one-time tickets of its one-time lines, all from the lines as the database
-- holds them, quantity times each.
-- @ovix_rendeles: the order (for the receipt). The new tickets are those
-- whose sale movement belongs to the order's lines:
-- SELECT e.egyszeri FROM egyszeri e JOIN mozgas m ON m.mozgas = e.mozgas
-- JOIN rendeles_sor rs ON rs.rendeles_sor = m.rendeles_sor
-- WHERE rs.rendeles = @ovix_rendeles ORDER BY e.egyszeri
CREATE PROCEDURE sp_fizet_rogzit(IN prendeles INT, IN pfelhasznalo VARCHAR(15))
BEGIN
  DECLARE v_vege INT DEFAULT 0;
  DECLARE v_mozgas INT;
  DECLARE v_ezberlet CHAR(1);
  DECLARE v_egyszeri CHAR(1);
  DECLARE v_db INT;
  DECLARE c_eladasok CURSOR FOR
   SELECT m.mozgas, IFNULL(t.ezberlet, 'N'), IFNULL(t.egyszeri, 'N'), GREATEST(IFNULL(m.db, 0), 0)
   FROM mozgas m JOIN rendeles_sor rs ON rs.rendeles_sor = m.rendeles_sor JOIN termek t ON t.termek = m.termek
   WHERE rs.rendeles = prendeles AND m.prntip = 'S'
   ORDER BY m.mozgas;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_vege = 1;
  SET @ovix_rendeles = prendeles, @ovix_konyvelt = NULL, @ovix_mozgas = NULL, @ovix_kassza = NULL,
   @ovix_ugyfel_jegy = NULL;
  CALL sp_rendeles_konyvel(prendeles, pfelhasznalo);
  OPEN c_eladasok;
  eladasok: LOOP
    FETCH c_eladasok INTO v_mozgas, v_ezberlet, v_egyszeri, v_db;
    IF v_vege = 1 THEN
      LEAVE eladasok;
    END IF;
    IF v_ezberlet = 'I' THEN
      CALL sp_berlet_ad(v_mozgas, v_db);
    END IF;
    IF v_egyszeri = 'I' THEN
      CALL sp_egyszeri_kiad(v_mozgas, v_db);
    END IF;
  END LOOP;
  CLOSE c_eladasok;
END $$

DROP PROCEDURE IF EXISTS sp_fizet $$
-- Pays an open order all or nothing (sp_fizet_rogzit in a transaction of its
-- own): any error leaves the order open and nothing recorded.
CREATE PROCEDURE sp_fizet(IN prendeles INT, IN pfelhasznalo VARCHAR(15))
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_fizet_rogzit(prendeles, pfelhasznalo);
  COMMIT;
END $$

DROP PROCEDURE IF EXISTS sp_egyszeri_belep_rogzit $$
-- Admits the holder of one-time ticket pean (inside the caller's
-- transaction): marks the ticket used and writes its entry movement. Two
-- desks scanning the same code admit once. @ovix_egyszeri: the ticket
-- admitted, NULL when the code is no unused ticket. @ovix_mozgas: the entry
-- movement.
CREATE PROCEDURE sp_egyszeri_belep_rogzit(IN pean VARCHAR(20), IN pfelhasznalo VARCHAR(15))
BEGIN
  DECLARE v_egyszeri INT DEFAULT NULL;
  DECLARE v_termek INT;
  SET @ovix_egyszeri = NULL, @ovix_mozgas = NULL;
  SELECT egyszeri, termek INTO v_egyszeri, v_termek FROM egyszeri
  WHERE ean = pean AND felhasznalva = 'N' ORDER BY egyszeri LIMIT 1 FOR UPDATE;
  IF v_egyszeri IS NOT NULL THEN
    UPDATE egyszeri SET felhasznalva = 'I', dat_felhasznalva = NOW() WHERE egyszeri = v_egyszeri;
    INSERT INTO mozgas (prntip, ugyfel, termek, db, datum, ar, felhasznalo)
    SELECT 'A', kasszaugyfel, v_termek, 1, CURDATE(), 0, pfelhasznalo FROM beallit LIMIT 1;
    SET @ovix_egyszeri = v_egyszeri, @ovix_mozgas = LAST_INSERT_ID();
  END IF;
END $$

DROP PROCEDURE IF EXISTS sp_egyszeri_belep $$
-- Admits the holder of one-time ticket pean (sp_egyszeri_belep_rogzit in a
-- transaction of its own).
CREATE PROCEDURE sp_egyszeri_belep(IN pean VARCHAR(20), IN pfelhasznalo VARCHAR(15))
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_egyszeri_belep_rogzit(pean, pfelhasznalo);
  COMMIT;
END $$

DROP PROCEDURE IF EXISTS sp_gyorsbelep $$
-- A scan of the quick-entry page in one call, for a desk far from the server.
-- First result set, always: the guest of card pkartya (0 when it is nobody's,
-- deleted guests included), the note and whether a pass of ticket type pjegy
-- with occasions left has not expired (vanberlet). Then, when that pass
-- exists, sp_belep makes the entry and the second result set gives the
-- movement and the movements dated today (mainap). For nobody's card,
-- sp_egyszeri_belep tries it as a one-time ticket and the second result set
-- gives the ticket admitted (NULL when none). A card of blanks is nobody's
-- and no ticket. Errors of the entry come after the first result set.
CREATE PROCEDURE sp_gyorsbelep(IN pjegy INT, IN pkartya VARCHAR(255), IN pfelhasznalo VARCHAR(15), IN pdb INT)
BEGIN
  DECLARE v_ugyfel INT DEFAULT 0;
  DECLARE v_megjegyzes TEXT DEFAULT NULL;
  DECLARE v_vanberlet INT DEFAULT 0;
  IF TRIM(pkartya) <> '' THEN
    SELECT u.ugyfel, u.megjegyzes,
     EXISTS (SELECT 1 FROM ugyfel_jegy uj WHERE uj.ugyfel = u.ugyfel AND uj.jegy = pjegy
             AND uj.lejarat >= CURDATE() AND uj.db > 0)
    INTO v_ugyfel, v_megjegyzes, v_vanberlet
    FROM ugyfel u WHERE u.kartya = pkartya AND CAST(u.kartya AS BINARY) = CAST(pkartya AS BINARY) LIMIT 1;
  END IF;
  SELECT v_ugyfel AS ugyfel, v_megjegyzes AS megjegyzes, v_vanberlet AS vanberlet;
  IF v_ugyfel <> 0 AND v_vanberlet <> 0 THEN
    CALL sp_belep(pjegy, pkartya, pfelhasznalo, pdb);
    SELECT @ovix_mozgas AS mozgas, (SELECT COUNT(*) FROM mozgas WHERE datum = CURDATE()) AS mainap;
  ELSEIF v_ugyfel = 0 THEN
    SET @ovix_egyszeri = NULL;
    IF TRIM(pkartya) <> '' THEN
      CALL sp_egyszeri_belep(pkartya, pfelhasznalo);
    END IF;
    SELECT @ovix_egyszeri AS egyszeri;
  END IF;
END $$

DROP PROCEDURE IF EXISTS sp_termek_elad_rogzit $$
-- Gives the guest the pass of product ptermek, with the sale recorded once
-- (inside the caller's transaction):
-- - with prendelesbol 1, for a pass line of the order that sp_rendelkonyvel
--   booked last on this connection (@ovix_konyvelt), the pass goes to that
--   line's movement and nothing else is recorded,
-- - otherwise the call records the sale itself: a booked order of one line
--   at the product's price and its 'S' movement, all of one day.
-- A plain product gets the same sale record and no pass.
-- @ovix_rendeles, @ovix_mozgas: the order and movement of the sale (for the
-- receipt and the cash entry), @ovix_ugyfel_jegy: the new pass.
CREATE PROCEDURE sp_termek_elad_rogzit(IN ptermek INT, IN pugyfel INT, IN pfelhasznalo VARCHAR(15),
                                       IN prendelesbol INT)
BEGIN
  DECLARE v_ezberlet CHAR(1) DEFAULT NULL;
  DECLARE v_ar DOUBLE;
  DECLARE v_ugyfel INT DEFAULT NULL;
  DECLARE v_mozgas INT DEFAULT NULL;
  DECLARE v_rendeles INT DEFAULT NULL;
  DECLARE v_nap DATE DEFAULT CURDATE();
  SET @ovix_rendeles = NULL, @ovix_rendeles_sor = NULL, @ovix_mozgas = NULL, @ovix_ugyfel_jegy = NULL;
  -- The guest row puts concurrent sales to one guest in order.
  SELECT ugyfel INTO v_ugyfel FROM ugyfel WHERE ugyfel = pugyfel FOR UPDATE;
  IF v_ugyfel IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen vendég.';
  END IF;
  SELECT IFNULL(ezberlet, 'N'), IFNULL(ar, 0) INTO v_ezberlet, v_ar FROM termek WHERE termek = ptermek;
  IF v_ezberlet IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen termék.';
  END IF;
  IF v_ezberlet = 'I' AND prendelesbol = 1 AND @ovix_konyvelt IS NOT NULL THEN
    SELECT m.mozgas, rs.rendeles INTO v_mozgas, v_rendeles
    FROM mozgas m JOIN rendeles_sor rs ON rs.rendeles_sor = m.rendeles_sor
    WHERE rs.rendeles = @ovix_konyvelt AND m.ugyfel = pugyfel AND m.termek = ptermek AND m.prntip = 'S'
     AND m.storno = 'N' AND m.ugyfel_jegy IS NULL
    ORDER BY m.mozgas LIMIT 1 FOR UPDATE;
  END IF;
  IF v_mozgas IS NULL THEN
    INSERT INTO rendeles (ugyfel, datum, ar, felhasznalo, torolve, konyvelve)
    VALUES (pugyfel, v_nap, v_ar, pfelhasznalo, 'N', 'I');
    SET v_rendeles = LAST_INSERT_ID();
    INSERT INTO rendeles_sor (rendeles, termek, db, egysar, megjegyzes, felhasznalo)
    VALUES (v_rendeles, ptermek, 1, v_ar, '', pfelhasznalo);
    SET @ovix_rendeles_sor = LAST_INSERT_ID();
    INSERT INTO mozgas (prntip, ugyfel, termek, jegy, datum, db, ar, felhasznalo, rendeles_sor)
    VALUES ('S', pugyfel, ptermek, NULL, v_nap, 1, v_ar, pfelhasznalo, @ovix_rendeles_sor);
    SET v_mozgas = LAST_INSERT_ID();
  END IF;
  IF v_ezberlet = 'I' THEN
    CALL sp_berlet_ad(v_mozgas, 1);
  END IF;
  SET @ovix_rendeles = v_rendeles, @ovix_mozgas = v_mozgas;
END $$

DROP PROCEDURE IF EXISTS sp_termek_elad $$
-- Gives the guest the pass of product ptermek (sp_termek_elad_rogzit in a
-- transaction of its own), joining a pass line of the order that
-- sp_rendelkonyvel booked last on this connection. A sale of its own ("Termék
-- vesz" of older desks) gets its cash entry from sp_kasszaadmozgas.
CREATE PROCEDURE sp_termek_elad(IN ptermek INT, IN pugyfel INT, IN pfelhasznalo VARCHAR(15))
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_termek_elad_rogzit(ptermek, pugyfel, pfelhasznalo, 1);
  COMMIT;
END $$

DROP PROCEDURE IF EXISTS sp_kasszaadmozgas $$
-- Books a movement into the cash desk once: a movement that already has its
-- cash entry, or that does not belong in the cash desk, is refused.
CREATE PROCEDURE sp_kasszaadmozgas(IN pmozgas INT)
BEGIN
  DECLARE v_prntip CHAR(1) DEFAULT NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  SET @ovix_kassza = NULL;
  START TRANSACTION;
  SELECT IFNULL(prntip, '') INTO v_prntip FROM mozgas WHERE mozgas = pmozgas FOR UPDATE;
  IF v_prntip IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen bizonylat.';
  END IF;
  IF EXISTS (SELECT 1 FROM kassza WHERE mozgas = pmozgas) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A bizonylat már szerepel a kasszában.';
  END IF;
  CALL sp_mozgas_kasszaba(pmozgas);
  IF @ovix_kassza IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ez a bizonylat nem kerül a kasszába.';
  END IF;
  COMMIT;
END $$

DROP PROCEDURE IF EXISTS sp_kasszaad_rogzit $$
-- A manual cash entry dated today (inside the caller's transaction). The
-- amount is taken as typed and multiplied by the type's szorzo, so a payout
-- type turns it negative. @ovix_kassza: the entry.
CREATE PROCEDURE sp_kasszaad_rogzit(IN pkasszatip VARCHAR(1), IN posszeg DOUBLE, IN pmozgas INT,
                                    IN pszoveg VARCHAR(50), IN pfelhasznalo VARCHAR(15))
BEGIN
  DECLARE v_szorzo INT DEFAULT NULL;
  SET @ovix_kassza = NULL;
  SELECT IFNULL(szorzo, 1) INTO v_szorzo FROM kasszatip WHERE kasszatip = pkasszatip;
  IF v_szorzo IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ismeretlen kassza típus.';
  END IF;
  INSERT INTO kassza (kasszatip, mozgas, datum, szoveg, osszeg, felhasznalo)
  VALUES (pkasszatip, IFNULL(pmozgas, -1), CURDATE(), pszoveg, IFNULL(posszeg, 0) * v_szorzo, pfelhasznalo);
  SET @ovix_kassza = LAST_INSERT_ID();
END $$

DROP PROCEDURE IF EXISTS sp_kasszaad $$
-- A manual cash entry (sp_kasszaad_rogzit in a transaction of its own).
CREATE PROCEDURE sp_kasszaad(IN pkasszatip VARCHAR(1), IN posszeg DOUBLE, IN pmozgas INT, IN pszoveg VARCHAR(50),
                             IN pfelhasznalo VARCHAR(15))
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_kasszaad_rogzit(pkasszatip, posszeg, pmozgas, pszoveg, pfelhasznalo);
  COMMIT;
END $$

DROP PROCEDURE IF EXISTS sp_storno_rogzit $$
-- Reverses a 'B' or 'S' movement once (inside the caller's transaction):
-- marks it, records a 'T' movement of the negated quantity and amount, and
-- undoes what it did. An entry gives
-- its units back to its pass, unless the sale of that pass has been reversed
-- meanwhile. A sale with a cash entry gets a reversing cash entry, the
-- passes it granted lose their remaining occasions and its unused one-time
-- tickets become void (marked used without a time of use). @ovix_mozgas:
-- the reversing movement.
CREATE PROCEDURE sp_storno_rogzit(IN pmozgas INT, IN pfelhasznalo VARCHAR(15))
BEGIN
  DECLARE v_prntip CHAR(1) DEFAULT NULL;
  DECLARE v_storno CHAR(1);
  DECLARE v_pass INT;
  DECLARE v_db INT;
  DECLARE v_uj INT;
  SET @ovix_mozgas = NULL, @ovix_kassza = NULL;
  SELECT IFNULL(prntip, ''), storno, ugyfel_jegy, IFNULL(db, 0) INTO v_prntip, v_storno, v_pass, v_db
  FROM mozgas WHERE mozgas = pmozgas FOR UPDATE;
  IF v_prntip IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nincs ilyen bizonylat.';
  END IF;
  IF v_prntip NOT IN ('B', 'S') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Csak "B" vagy "S" bizonylat sztornózható.';
  END IF;
  IF v_storno = 'I' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Bizonylat már sztornózva lett.';
  END IF;
  UPDATE mozgas SET storno = 'I' WHERE mozgas = pmozgas;
  INSERT INTO mozgas (prntip, ugyfel, termek, jegy, datum, db, ar, felhasznalo, eredeti)
  SELECT 'T', ugyfel, termek, NULL, CURDATE(), -IFNULL(db, 0), -IFNULL(ar, 0), pfelhasznalo, mozgas
  FROM mozgas WHERE mozgas = pmozgas;
  SET v_uj = LAST_INSERT_ID();
  IF v_prntip = 'B' AND v_pass IS NOT NULL THEN
    UPDATE ugyfel_jegy uj SET uj.db = uj.db + v_db
    WHERE uj.ugyfel_jegy = v_pass AND uj.berlettip = 0
     AND NOT EXISTS (SELECT 1 FROM mozgas s WHERE s.mozgas = uj.mozgas AND s.storno = 'I');
  END IF;
  IF v_prntip = 'S' THEN
    UPDATE ugyfel_jegy SET db = 0 WHERE mozgas = pmozgas;
    UPDATE egyszeri SET felhasznalva = 'I' WHERE mozgas = pmozgas AND felhasznalva = 'N';
    IF EXISTS (SELECT 1 FROM kassza WHERE mozgas = pmozgas) THEN
      CALL sp_mozgas_kasszaba(v_uj);
    END IF;
  END IF;
  SET @ovix_mozgas = v_uj;
END $$

DROP PROCEDURE IF EXISTS sp_storno $$
-- Reverses a movement (sp_storno_rogzit in a transaction of its own).
CREATE PROCEDURE sp_storno(IN pmozgas INT, IN pfelhasznalo VARCHAR(15))
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_storno_rogzit(pmozgas, pfelhasznalo);
  COMMIT;
END $$

DROP PROCEDURE IF EXISTS sp_nyomkassza $$
-- The cash entries of a period, both days included, as vw_kassza shows them.
CREATE PROCEDURE sp_nyomkassza(IN pd1 DATE, IN pd2 DATE)
BEGIN
  SELECT kassza, kasszatip, mozgas, datum, szoveg, nyito, osszeg, zaro, felhasznalo, rogzitve, kasszatip_nev,
   bevetel, kiadas
  FROM vw_kassza
  WHERE datum BETWEEN pd1 AND pd2
  ORDER BY kassza;
END $$

DROP PROCEDURE IF EXISTS sp_kulcs_foglal $$
-- Takes booking key pkulcs for operation pmuvelet inside the caller's
-- transaction and empties the result variables (@ovix_ugyfel, @ovix_mozgas,
-- @ovix_rendeles, @ovix_kassza, @ovix_ugyfel_jegy, @ovix_egyszeri, @ovix_db).
-- pelso 1: the first run, which books and then keeps its result with
-- sp_kulcs_eredmeny, pelso 0: a run with this key has committed, so the
-- caller books nothing and answers its result (sp_kulcs_olvas). A run of the
-- same key in progress elsewhere is waited for. A NULL key (a desk that
-- sends none) is always a first run and keeps nothing.
CREATE PROCEDURE sp_kulcs_foglal(IN pkulcs VARCHAR(40), IN pmuvelet VARCHAR(20), OUT pelso INT)
BEGIN
  DECLARE v_muvelet VARCHAR(20) DEFAULT NULL;
  SET @ovix_ugyfel = NULL, @ovix_mozgas = NULL, @ovix_rendeles = NULL, @ovix_kassza = NULL,
   @ovix_ugyfel_jegy = NULL, @ovix_egyszeri = NULL, @ovix_db = NULL;
  SET pelso = 1;
  IF pkulcs IS NOT NULL THEN
    IF CHAR_LENGTH(TRIM(pkulcs)) < 16 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Hibás műveleti kulcs.';
    END IF;
    BEGIN
      DECLARE CONTINUE HANDLER FOR 1062 SET pelso = 0;
      INSERT INTO muveletkulcs (muveletkulcs, muvelet) VALUES (pkulcs, pmuvelet);
    END;
    IF pelso = 0 THEN
      SELECT muvelet INTO v_muvelet FROM muveletkulcs WHERE muveletkulcs = pkulcs LOCK IN SHARE MODE;
      IF NOT (v_muvelet <=> pmuvelet) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A műveleti kulcs egy másik művelethez tartozik.';
      END IF;
    END IF;
  END IF;
END $$

DROP PROCEDURE IF EXISTS sp_kulcs_eredmeny $$
-- Keeps the result variables of a first run with key pkulcs (inside its
-- transaction).
CREATE PROCEDURE sp_kulcs_eredmeny(IN pkulcs VARCHAR(40))
BEGIN
  IF pkulcs IS NOT NULL THEN
    UPDATE muveletkulcs
    SET ugyfel = @ovix_ugyfel, mozgas = @ovix_mozgas, rendeles = @ovix_rendeles, kassza = @ovix_kassza,
     ugyfel_jegy = @ovix_ugyfel_jegy, egyszeri = @ovix_egyszeri, db = @ovix_db
    WHERE muveletkulcs = pkulcs;
  END IF;
END $$

DROP PROCEDURE IF EXISTS sp_kulcs_olvas $$
-- Sets the result variables to what the first run with key pkulcs made.
CREATE PROCEDURE sp_kulcs_olvas(IN pkulcs VARCHAR(40))
BEGIN
  SELECT ugyfel, mozgas, rendeles, kassza, ugyfel_jegy, egyszeri, db
  INTO @ovix_ugyfel, @ovix_mozgas, @ovix_rendeles, @ovix_kassza, @ovix_ugyfel_jegy, @ovix_egyszeri, @ovix_db
  FROM muveletkulcs WHERE muveletkulcs = pkulcs LOCK IN SHARE MODE;
END $$

DROP PROCEDURE IF EXISTS sp_gyorsbelep_kulcs $$
-- A scan of the quick-entry page in one call, with booking key pkulcs. The
-- answer: the guest of card pkartya (0 when it is nobody's, deleted guests
-- included), the note and whether a pass of ticket type pjegy with occasions
-- left has not expired (vanberlet). With that pass the entry is made
-- (sp_belep_rogzit): mozgas, and mainap, the movements dated today. A
-- refusal of the entry comes in hiba and changes nothing. Nobody's card is
-- tried as an unused one-time ticket: egyszeri, the ticket admitted (NULL
-- when none). A card of blanks is nobody's and no ticket. Only a scan that
-- admitted keeps its key. After the answer, a second result set: the page's
-- list of today's entries as it stands after the scan (a run again with the
-- key too), so the scan needs no read of its own.
CREATE PROCEDURE sp_gyorsbelep_kulcs(IN pkulcs VARCHAR(40), IN pjegy INT, IN pkartya VARCHAR(255),
                                     IN pfelhasznalo VARCHAR(15), IN pdb INT)
BEGIN
  DECLARE v_elso INT;
  DECLARE v_vanberlet INT DEFAULT 0;
  DECLARE v_megjegyzes TEXT DEFAULT NULL;
  DECLARE v_hiba VARCHAR(255) DEFAULT NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_kulcs_foglal(pkulcs, 'gyorsbelep', v_elso);
  IF v_elso = 0 THEN
    CALL sp_kulcs_olvas(pkulcs);
    SET v_vanberlet = @ovix_ugyfel <> 0;
  ELSE
    SET @ovix_ugyfel = 0;
    IF TRIM(pkartya) <> '' THEN
      SELECT u.ugyfel,
       EXISTS (SELECT 1 FROM ugyfel_jegy uj WHERE uj.ugyfel = u.ugyfel AND uj.jegy = pjegy
               AND uj.lejarat >= CURDATE() AND uj.db > 0)
      INTO @ovix_ugyfel, v_vanberlet
      FROM ugyfel u WHERE u.kartya = pkartya AND CAST(u.kartya AS BINARY) = CAST(pkartya AS BINARY) LIMIT 1;
    END IF;
    IF @ovix_ugyfel <> 0 AND v_vanberlet <> 0 THEN
      BEGIN
        DECLARE EXIT HANDLER FOR SQLSTATE '45000' GET DIAGNOSTICS CONDITION 1 v_hiba = MESSAGE_TEXT;
        CALL sp_belep_rogzit(pjegy, pkartya, pfelhasznalo, pdb);
      END;
    ELSEIF @ovix_ugyfel = 0 AND TRIM(pkartya) <> '' THEN
      CALL sp_egyszeri_belep_rogzit(pkartya, pfelhasznalo);
    END IF;
    IF @ovix_mozgas IS NULL OR v_hiba IS NOT NULL THEN
      SET @ovix_mozgas = NULL, @ovix_egyszeri = NULL;
      ROLLBACK;
    ELSE
      CALL sp_kulcs_eredmeny(pkulcs);
    END IF;
  END IF;
  COMMIT;
  SELECT megjegyzes INTO v_megjegyzes FROM ugyfel WHERE ugyfel = @ovix_ugyfel;
  SELECT @ovix_ugyfel AS ugyfel, v_megjegyzes AS megjegyzes, v_vanberlet AS vanberlet,
   IF(@ovix_ugyfel <> 0, @ovix_mozgas, NULL) AS mozgas,
   (SELECT COUNT(*) FROM mozgas WHERE datum = CURDATE()) AS mainap, @ovix_egyszeri AS egyszeri, v_hiba AS hiba;
  SELECT ugyfel_nev, jegy_nev, rogzitve FROM vw_mai_belepes ORDER BY mozgas DESC LIMIT 20;
END $$

DROP PROCEDURE IF EXISTS sp_fizet_kulcs $$
-- Pays an open order all or nothing (sp_fizet_rogzit) with booking key
-- pkulcs. The answer: rendeles, the order paid (for the receipt).
CREATE PROCEDURE sp_fizet_kulcs(IN pkulcs VARCHAR(40), IN prendeles INT, IN pfelhasznalo VARCHAR(15))
BEGIN
  DECLARE v_elso INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_kulcs_foglal(pkulcs, 'fizet', v_elso);
  IF v_elso = 1 THEN
    CALL sp_fizet_rogzit(prendeles, pfelhasznalo);
    CALL sp_kulcs_eredmeny(pkulcs);
  ELSE
    CALL sp_kulcs_olvas(pkulcs);
  END IF;
  COMMIT;
  SELECT @ovix_rendeles AS rendeles;
END $$

DROP PROCEDURE IF EXISTS sp_termek_vesz $$
-- "Termék vesz": sells the guest one of product ptermek with booking key
-- pkulcs, all or nothing: the sale's order and movement, the pass and the
-- cash entry of the sale, on one day. The answer: rendeles (the receipt),
-- mozgas, kassza and ugyfel_jegy.
CREATE PROCEDURE sp_termek_vesz(IN pkulcs VARCHAR(40), IN ptermek INT, IN pugyfel INT, IN pfelhasznalo VARCHAR(15))
BEGIN
  DECLARE v_elso INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_kulcs_foglal(pkulcs, 'termekvesz', v_elso);
  IF v_elso = 1 THEN
    CALL sp_termek_elad_rogzit(ptermek, pugyfel, pfelhasznalo, 0);
    CALL sp_mozgas_kasszaba(@ovix_mozgas);
    CALL sp_kulcs_eredmeny(pkulcs);
  ELSE
    CALL sp_kulcs_olvas(pkulcs);
  END IF;
  COMMIT;
  SELECT @ovix_rendeles AS rendeles, @ovix_mozgas AS mozgas, @ovix_kassza AS kassza,
   @ovix_ugyfel_jegy AS ugyfel_jegy;
END $$

DROP PROCEDURE IF EXISTS sp_mindenki_berlet_resz $$
-- A part of "Mindenkinek egy bérlet", inside the desk's transaction that
-- holds the booking key (the whole issue takes too long for one call, and
-- the desk shows its progress between the parts): the next pdarab guests of
-- vw_ugyfel after key putan, the cash-sale guest left out, each get one of
-- product ptermek, with no receipt and no cash entry. The answer: utolso,
-- the last guest that got one (putan when none), and db, how many did.
CREATE PROCEDURE sp_mindenki_berlet_resz(IN ptermek INT, IN pfelhasznalo VARCHAR(15), IN putan INT, IN pdarab INT)
BEGIN
  DECLARE v_vege INT DEFAULT 0;
  DECLARE v_ugyfel INT;
  DECLARE v_utolso INT DEFAULT putan;
  DECLARE v_db INT DEFAULT 0;
  DECLARE c_vendegek CURSOR FOR
   SELECT ugyfel FROM vw_ugyfel
   WHERE ugyfel > putan AND ugyfel NOT IN (SELECT kasszaugyfel FROM beallit WHERE kasszaugyfel IS NOT NULL)
   ORDER BY ugyfel LIMIT pdarab;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_vege = 1;
  OPEN c_vendegek;
  vendegek: LOOP
    FETCH c_vendegek INTO v_ugyfel;
    IF v_vege = 1 THEN
      LEAVE vendegek;
    END IF;
    CALL sp_termek_elad_rogzit(ptermek, v_ugyfel, pfelhasznalo, 0);
    SET v_utolso = v_ugyfel, v_db = v_db + 1;
    -- Only the cursor ends the loop.
    SET v_vege = 0;
  END LOOP;
  CLOSE c_vendegek;
  SELECT v_utolso AS utolso, v_db AS db;
END $$

DROP PROCEDURE IF EXISTS sp_kasszaad_kulcs $$
-- A manual cash entry (sp_kasszaad_rogzit, no movement) with booking key
-- pkulcs. The answer: kassza, the entry.
CREATE PROCEDURE sp_kasszaad_kulcs(IN pkulcs VARCHAR(40), IN pkasszatip VARCHAR(1), IN posszeg DOUBLE,
                                   IN pszoveg VARCHAR(50), IN pfelhasznalo VARCHAR(15))
BEGIN
  DECLARE v_elso INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_kulcs_foglal(pkulcs, 'kasszaad', v_elso);
  IF v_elso = 1 THEN
    CALL sp_kasszaad_rogzit(pkasszatip, posszeg, -1, pszoveg, pfelhasznalo);
    CALL sp_kulcs_eredmeny(pkulcs);
  ELSE
    CALL sp_kulcs_olvas(pkulcs);
  END IF;
  COMMIT;
  SELECT @ovix_kassza AS kassza;
END $$

DROP PROCEDURE IF EXISTS sp_storno_kulcs $$
-- Reverses a movement (sp_storno_rogzit) with booking key pkulcs. The
-- answer: mozgas, the reversing movement.
CREATE PROCEDURE sp_storno_kulcs(IN pkulcs VARCHAR(40), IN pmozgas INT, IN pfelhasznalo VARCHAR(15))
BEGIN
  DECLARE v_elso INT;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  CALL sp_kulcs_foglal(pkulcs, 'storno', v_elso);
  IF v_elso = 1 THEN
    CALL sp_storno_rogzit(pmozgas, pfelhasznalo);
    CALL sp_kulcs_eredmeny(pkulcs);
  ELSE
    CALL sp_kulcs_olvas(pkulcs);
  END IF;
  COMMIT;
  SELECT @ovix_mozgas AS mozgas;
END $$

delimiter ;

-- Totals of guests added by the upgrade or loaded from an older dump. The
-- indexes of the totals come after the count: counted under them, a
-- million changed entries would wait for the server's purge, and every sort
-- by the total would walk them until then.
CALL sp_osszes_db_frissit();
CALL sp_index_potol('ugyfel', 'idx_osszes_db', 'osszes_db');
CALL sp_index_potol('ugyfel', 'idx_osszes_db_ig', 'osszes_db_ig');
