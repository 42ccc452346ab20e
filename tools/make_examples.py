#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the two examples that are not plain text into a folder: deck.apkg, a small flashcard
deck package (a zip of an SQLite collection of the older schema, one deck, Front and Back), and
animals.kvtml, a KVTML 2 file. Both come out byte for byte the same on every build."""
import io
import os
import sqlite3
import sys
import tempfile
import zipfile

WORDS = [("le chien", "dog", "woof"), ("le chat", "cat", "miaou"), ("la vache", "cow", "moo"),
         ("le cheval", "horse", "neigh")]

NOTES = ("CREATE TABLE notes (id integer primary key, guid text, mid integer, mod integer, usn integer,"
         " tags text, flds text, sfld integer, csum integer, flags integer, data text)")
CARDS = ("CREATE TABLE cards (id integer primary key, nid integer, did integer, ord integer, mod integer,"
         " usn integer, type integer, queue integer, due integer, ivl integer, factor integer, reps integer,"
         " lapses integer, left integer, odue integer, odid integer, flags integer, data text)")
COL = ("CREATE TABLE col (id integer primary key, crt integer, mod integer, scm integer, ver integer,"
       " dty integer, usn integer, ls integer, conf text, models text, decks text, dconf text, tags text)")
MODELS = '{"7":{"name":"Basic","type":0,"flds":[{"name":"Front","ord":0},{"name":"Back","ord":1}]}}'
DECKS = '{"10":{"name":"French::Animals"}}'


def collection():
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "collection.anki2")
        db = sqlite3.connect(path)
        db.execute(COL)
        db.execute(NOTES)
        db.execute(CARDS)
        db.execute("INSERT INTO col VALUES (1, 0, 0, 0, 11, 0, 0, 0, '{}', ?, ?, '{}', '{}')", (MODELS, DECKS))
        for number, (foreign, english, _) in enumerate(WORDS, start=1):
            db.execute("INSERT INTO notes VALUES (?, ?, 7, 0, 0, '', ?, 0, 0, 0, '')",
                       (number, "example%d" % number, foreign + "\x1f" + english))
            db.execute("INSERT INTO cards VALUES (?, ?, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '')",
                       (number, number))
        db.commit()
        db.close()
        with open(path, "rb") as f:
            return f.read()


def package():
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in (("collection.anki2", collection()), ("media", b"{}")):
            member = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            member.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(member, data)
    return out.getvalue()


def kvtml():
    entries = "".join(
        '    <entry id="%d">\n'
        '      <translation id="0"><text>%s</text><comment>%s</comment></translation>\n'
        '      <translation id="1"><text>%s</text></translation>\n'
        '    </entry>\n' % (number, foreign, clue, english)
        for number, (foreign, english, clue) in enumerate(WORDS))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<kvtml version="2.0">\n'
            '  <information><title>Animals</title></information>\n'
            '  <identifiers>\n'
            '    <identifier id="0"><name>French</name><locale>fr</locale></identifier>\n'
            '    <identifier id="1"><name>English</name><locale>en</locale></identifier>\n'
            '  </identifiers>\n'
            '  <entries>\n' + entries + '  </entries>\n'
            '</kvtml>\n').encode()


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, data in (("deck.apkg", package()), ("animals.kvtml", kvtml())):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
