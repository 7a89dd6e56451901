-- Demo venue: a small swimming pool with sauna and gym. Run after the
-- database has been created, through
--   mariadb --default-character-set=utf8mb4 DB < scripts/demo-data.sql
-- Sales, entries and cash entries go through the stored procedures, so the
-- demo holds exactly what the desk itself would have recorded.

SET collation_connection = 'latin2_hungarian_ci';

UPDATE tulajdonos SET tulajdonos = 'Demó Uszoda és Szauna Kft.', telefon = '06-1-555-0100', mobil = '06-30-555-0101',
 fax = '', irsz = '1138', varos = 'Budapest', cim = 'Fürdő utca 12.', adoszam = '12345678241',
 bankszamlaszam = '11700000-20000000';

INSERT INTO irsz (irsz, varos)
VALUES ('1138', 'Budapest'), ('2000', 'Szentendre'), ('6720', 'Szeged'), ('7621', 'Pécs'), ('9021', 'Győr');

INSERT INTO jegy (jegy, jegy_nev, vanegyseg, lejarat, felhasznalo)
VALUES (1, 'Uszoda belépő', 'N', 60, 'admin'),
 (2, 'Szauna', 'I', 30, 'admin'),
 (3, 'Konditerem', 'N', 90, 'admin');

INSERT INTO termek (termek, termek_nev, ezberlet, berlettip, jegy, db, ar, vankedv, egyszeri, felhasznalo)
VALUES (1, 'Uszoda 10 alkalmas bérlet', 'I', 0, 1, 10, 18000, 'I', 'N', 'admin'),
 (2, 'Szauna 5 alkalmas bérlet', 'I', 0, 2, 5, 9500, 'I', 'N', 'admin'),
 (3, 'Uszoda heti bérlet', 'I', 1, 1, NULL, 7500, 'I', 'N', 'admin'),
 (4, 'Konditerem havi bérlet', 'I', 2, 3, NULL, 14900, 'I', 'N', 'admin'),
 (5, 'Uszoda éves bérlet', 'I', 3, 1, NULL, 129000, 'N', 'N', 'admin'),
 (6, 'Egyszeri belépőjegy', 'N', -1, -1, NULL, 2200, 'N', 'I', 'admin'),
 (7, 'Ásványvíz 0,5 l', 'N', -1, -1, NULL, 450, 'I', 'N', 'admin'),
 (8, 'Törölköző bérlés', 'N', -1, -1, NULL, 800, 'I', 'N', 'admin');

INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev, kapcsolat, telefon, emil, irsz, varos, cim, kedvezmeny, megjegyzes,
 felhasznalo)
VALUES (2, fn_ean8checksum('2000001'), 'Kovács Éva', '', '06-30-111-2233', 'kovacs.eva@example.hu', '1138',
  'Budapest', 'Váci út 41.', 0, 'Reggelente úszik, a 3-as sávot kéri.', 'admin'),
 (3, fn_ean8checksum('2000002'), 'Szőke Árpád', '', '06-20-222-3344', 'szoke.arpad@example.hu', '2000',
  'Szentendre', 'Dózsa György út 7.', 10, 'Törzsvendég, 10% kedvezmény.', 'admin'),
 (4, fn_ean8checksum('2000003'), 'Tóth Ödön', '', '06-70-333-4455', '', '6720', 'Szeged', 'Tisza Lajos körút 5.',
  0, NULL, 'admin'),
 (5, fn_ean8checksum('2000004'), 'Nagy Zsófia', 'Nagy Péter', '06-30-444-5566', 'zsofi@example.hu', '7621', 'Pécs',
  'Király utca 19.', 0, NULL, 'admin'),
 (6, fn_ean8checksum('2000005'), 'Horváth Gyula', '', '06-20-555-6677', 'horvath.gyula@example.hu', '9021', 'Győr',
  'Baross Gábor út 3.', 5, NULL, 'admin'),
 (7, fn_ean8checksum('2000006'), 'Fekete Ilona', '', '', '', '1138', 'Budapest', 'Hegedűs Gyula utca 60.', 0,
  'Lejárt bérlete van, meghosszabbításra vár.', 'admin'),
 (8, fn_ean8checksum('2000007'), 'Ürge Ernő', '', '06-30-777-8899', '', '', '', '', 0, 'Kártyáját elvesztette.',
  'admin');
UPDATE ugyfel SET torolve = 'I' WHERE ugyfel = 8;

-- Opening cash of the day.
CALL sp_kasszaad('B', 20000.0, -1, 'Nyitó készpénz', 'admin');

-- Single sales ("Termék vesz"): the pass, its order and movement, then the
-- cash entry of the movement.
CALL sp_termek_elad(1, 2, 'admin');
CALL sp_kasszaadmozgas(@ovix_mozgas);
CALL sp_termek_elad(2, 2, 'admin');
CALL sp_kasszaadmozgas(@ovix_mozgas);
CALL sp_termek_elad(5, 3, 'admin');
CALL sp_kasszaadmozgas(@ovix_mozgas);
CALL sp_termek_elad(4, 4, 'admin');
CALL sp_kasszaadmozgas(@ovix_mozgas);
CALL sp_termek_elad(3, 5, 'admin');
CALL sp_kasszaadmozgas(@ovix_mozgas);

-- A basket: a pass, a drink and a towel, paid and the pass granted.
CALL sp_ujrendeles(6, 'admin');
CALL sp_ujsor(@ovix_rendeles, 1, 1, 17100.0, '', 'admin');
CALL sp_ujsor(@ovix_rendeles, 7, 1, 427.5, '', 'admin');
CALL sp_ujsor(@ovix_rendeles, 8, 1, 760.0, '', 'admin');
CALL sp_fizet(@ovix_rendeles, 'admin');

-- An anonymous sale of two one-time tickets and a drink.
CALL sp_ujrendeles(1, 'admin');
SET @demo_kassza_rendeles = @ovix_rendeles;
CALL sp_ujsor(@demo_kassza_rendeles, 6, 2, 2200.0, '', 'admin');
CALL sp_ujsor(@demo_kassza_rendeles, 7, 1, 450.0, '', 'admin');
CALL sp_fizet(@demo_kassza_rendeles, 'admin');

-- Fekete Ilona's pass ran out last month.
INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db, berlettip)
VALUES (7, 1, CURDATE() - INTERVAL 20 DAY, 3, 0);

-- Today's entries.
CALL sp_belep(1, fn_ean8checksum('2000001'), 'admin', 1);
CALL sp_belep(2, fn_ean8checksum('2000001'), 'admin', 2);
CALL sp_belep(1, fn_ean8checksum('2000002'), 'admin', 1);
CALL sp_belep(3, fn_ean8checksum('2000003'), 'admin', 1);
CALL sp_belep(1, fn_ean8checksum('2000004'), 'admin', 1);
CALL sp_belep(1, fn_ean8checksum('2000005'), 'admin', 1);

-- The first one-time ticket has been used.
CALL sp_egyszeri_belep(fn_ean8checksum('9900001'), 'admin');

-- A mistaken entry, reversed.
CALL sp_belep(1, fn_ean8checksum('2000005'), 'admin', 1);
CALL sp_storno(@ovix_mozgas, 'admin');

-- A payout from the cash desk.
CALL sp_kasszaad('K', 3500.0, -1, 'Tisztítószer vásárlás', 'admin');

INSERT INTO ugyfel_megjegyzes (ugyfel, rovid, datum, felhasznalo, megjegyzes)
VALUES (2, 'Elveszett úszószemüveg', CURDATE(), 'admin', 'A recepción leadták, a 12-es szekrényben van.'),
 (7, 'Hosszabbítás', CURDATE() - INTERVAL 3 DAY, 'admin', 'Telefonon érdeklődött az éves bérletről.');

INSERT INTO uzenet (csakegyszer, olvasva, link, szoveg)
VALUES ('I', 'N', '', 'Üdvözöljük a demó uszodában! A vendéglistán a kártya leolvasásával léphet be.');

-- A second note of the first guest and a message that can be silenced.
INSERT INTO ugyfel_megjegyzes (ugyfel, rovid, datum, felhasznalo, megjegyzes)
VALUES (2, 'Szemüveg átadva', CURDATE(), 'admin', 'Kovács Éva átvette a szemüvegét.\nKöszönte.');
INSERT INTO uzenet (csakegyszer, olvasva, link, szoveg)
VALUES ('N', 'N', 'https://www.vemora.example/', 'A nyári nyitvatartás július 1-jén kezdődik.');

-- Saved data exports: the guest list into a file, and today's entries also
-- offered for FTP (to a server the demo does not run, so the upload shows
-- its refusal).
INSERT INTO csvexp (csvexp_nev, kategoria, csopmezok, summezok, szoveg_sql, file_local, ftp_kell, hatarolo,
 szovegjelolo, host_ftp, ftp_user, ftp_jelszo, file_ftp)
VALUES ('Vendéglista', 'Vendégek', 'varos', '', 'SELECT kartya, ugyfel_nev, telefon, varos\nFROM ugyfel\nWHERE torolve = ''N''\nORDER BY ugyfel_nev',
 'vendeglista.csv', 'N', 0, 0, '', '', '', ''),
 ('Mai belépések', 'Forgalom', 'jegy_nev', 'db', 'SELECT m.rogzitve, u.ugyfel_nev, j.jegy_nev, m.db\nFROM mozgas m\nJOIN ugyfel u ON u.ugyfel = m.ugyfel\nJOIN jegy j ON j.jegy = m.jegy\nWHERE m.datum = CURDATE() AND m.prntip = ''B'' AND m.storno = ''N''\nORDER BY m.rogzitve',
 'mai_belepesek.txt', 'I', 1, 2, '127.0.0.1', 'uszoda', 'demo-jelszo', 'belepesek');
