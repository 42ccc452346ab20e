#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed inputs of fuzz/package_fuzz.cpp into fuzz/seeds/package_fuzz: small collections
of the older and newer schema, as databases and as zipped packages, in the target's input form
(one byte of settings, then the bytes)."""
import io
import os
import sqlite3
import sys
import tempfile
import zipfile

NOTES = "CREATE TABLE notes (id integer primary key, guid text, mid integer, mod integer, usn integer, tags text, flds text, sfld integer, csum integer, flags integer, data text)"
CARDS = "CREATE TABLE cards (id integer primary key, nid integer, did integer, ord integer, mod integer, usn integer, type integer, queue integer, due integer, ivl integer, factor integer, reps integer, lapses integer, left integer, odue integer, odid integer, flags integer, data text)"
COL = "CREATE TABLE col (id integer primary key, crt integer, mod integer, scm integer, ver integer, dty integer, usn integer, ls integer, conf text, models text, decks text, dconf text, tags text)"


def database(build):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "c.db")
        db = sqlite3.connect(path)
        db.execute("PRAGMA page_size=512")
        build(db)
        db.commit()
        db.close()
        with open(path, "rb") as f:
            return f.read()


def notes(db):
    db.execute(NOTES)
    db.execute(CARDS)
    rows = [(3, 7, "chien\x1fdog", 10), (1, 7, "<b>chat</b>\x1fcat&nbsp;[sound:a.mp3]", 10),
            (2, 8, "le {{c1::pain}}\x1f", 20)]
    for note_id, model, fields, deck in rows:
        db.execute("INSERT INTO notes VALUES (?, 'g', ?, 0, 0, '', ?, 0, 0, 0, '')", (note_id, model, fields))
        db.execute("INSERT INTO cards VALUES (?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')",
                   (note_id, note_id, deck))


def older(db):
    db.execute(COL)
    models = ('{"7":{"name":"Basic","type":0,"flds":[{"name":"Front","ord":0},{"name":"Back","ord":1}]},'
              '"8":{"name":"Cloze","type":1,"flds":[{"name":"Text","ord":0},{"name":"Extra","ord":1}]}}')
    decks = '{"10":{"name":"French"},"20":{"name":"French::Food"}}'
    db.execute("INSERT INTO col VALUES (1, 0, 0, 0, 11, 0, 0, 0, '{}', ?, ?, '{}', '{}')", (models, decks))
    notes(db)


def newer(db):
    db.execute(COL)
    db.execute("INSERT INTO col VALUES (1, 0, 0, 0, 18, 0, 0, 0, '', '', '', '', '')")
    db.execute("CREATE TABLE notetypes (id integer primary key, name text, mtime_secs integer, usn integer, config blob)")
    db.execute("CREATE TABLE fields (ntid integer, ord integer, name text, config blob, primary key (ntid, ord))")
    db.execute("CREATE TABLE decks (id integer primary key, name text, mtime_secs integer, usn integer, common blob, kind blob)")
    db.execute("INSERT INTO notetypes VALUES (7, 'Basic', 0, 0, x'1a027878')")
    db.execute("INSERT INTO notetypes VALUES (8, 'Cloze', 0, 0, x'0801')")
    for ntid, ord_, name in [(7, 0, "Word"), (7, 1, "Meaning"), (8, 0, "Text"), (8, 1, "Extra")]:
        db.execute("INSERT INTO fields VALUES (?, ?, ?, x'')", (ntid, ord_, name))
    db.execute("INSERT INTO decks VALUES (10, 'French', 0, 0, x'', x'')")
    db.execute("INSERT INTO decks VALUES (20, 'French\x1fFood', 0, 0, x'', x'')")
    notes(db)


def package(member, data):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr(member, data)
        archive.writestr("media", "{}")
    return out.getvalue()


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "fuzz", "seeds",
                                                                "package_fuzz")
    os.makedirs(folder, exist_ok=True)
    old, new = database(older), database(newer)
    seeds = {
        "older-database": b"\x01" + old,
        "newer-database-one-deck": b"\x03" + new,
        "older-package": b"\x00" + package("collection.anki2", old),
        "anki21-package-fit": b"\x04" + package("collection.anki21", new),
    }
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
