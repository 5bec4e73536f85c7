#!/usr/bin/env python3
"""Restores hostile database files through fincaster-cli and counts what happens.

Each file is made from a live main database (the sample company) by one change a
hostile or careless hand could make: triggers, views, tables and indexes of its
own, a view or virtual table where a table of ours should be, references that
delete rows, partial schemas of our own (to be upgraded, not refused), files cut
short, random bytes, a newer version, another program's id. Every file is
restored over a fresh copy of the live folder. A refused file must leave the live
database byte for byte and no new file in the Data folder; a restored one must
pass the integrity check and hold nothing the program never makes.

  tools/hostile-restore.py build/dev/bin/fincaster-cli
"""
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile

OUR_ID = 0x46434D41
OUR_VERSION = 1


def edit(path, *statements):
    db = sqlite3.connect(path)
    for s in statements:
        db.executescript(s)
    db.commit()
    db.close()


def cases(rng):
    """(name, expected outcome, how to make it from a copy of the live file)."""
    out = []
    tables = ["CMPINFO", "OPRSTAT", "LIABILITIES", "ASSETS", "REPCASSETS", "SACalArea", "LOAN", "SCHEDULE"]
    for i, t in enumerate(tables):
        for when in ("INSERT", "DELETE"):
            out.append((f"trigger after {when.lower()} on {t}", "refused",
                        lambda p, t=t, w=when, i=i: edit(p, f"CREATE TRIGGER t{i}{w} AFTER {w} ON {t} "
                                                            "BEGIN DELETE FROM OPRSTAT; END;")))
    for t in ("CMPINFO", "OPRSTAT", "ASSETS", "NormPeak", "LOAN"):
        out.append((f"view named {t}", "refused",
                    lambda p, t=t: edit(p, f"DROP TABLE {t}; CREATE VIEW {t} AS SELECT 1 AS cmpno;")))
    for n in range(4):
        out.append((f"view of its own {n}", "refused", lambda p, n=n: edit(p, f"CREATE VIEW v{n} AS SELECT 1;")))
        out.append((f"table of its own {n}", "refused", lambda p, n=n: edit(p, f"CREATE TABLE extra{n} (x);")))
        out.append((f"index of its own {n}", "refused",
                    lambda p, n=n: edit(p, f"CREATE INDEX ix_extra{n} ON OPRSTAT (year1, dom_sales);")))
    out.append(("our index made unique", "refused",
                lambda p: edit(p, "DROP INDEX ix_OPRSTAT_cmpno; CREATE UNIQUE INDEX ix_OPRSTAT_cmpno ON OPRSTAT (cmpno, year1, AMTPER);")))
    out.append(("our index made partial", "refused",
                lambda p: edit(p, "DROP INDEX ix_ASSETS_cmpno; "
                                  "CREATE INDEX ix_ASSETS_cmpno ON ASSETS (cmpno) WHERE cmpno > 1;")))
    out.append(("our index name on another table", "refused",
                lambda p: edit(p, "DROP INDEX ix_OPRSTAT_cmpno; CREATE INDEX ix_OPRSTAT_cmpno ON ASSETS (cmpno);")))
    for action in ("ON DELETE CASCADE", "ON UPDATE SET NULL", "ON DELETE SET DEFAULT"):
        out.append((f"reference {action}", "refused",
                    lambda p, a=action: edit(p, "DROP TABLE SenAna; CREATE TABLE SenAna (cmpno INTEGER "
                                                f"REFERENCES CMPINFO (cmpno) {a}, year1 INTEGER);")))
    out.append(("virtual table named SenAna", "refused",
                lambda p: edit(p, "DROP TABLE SenAna; CREATE VIRTUAL TABLE SenAna USING fts5(cmpno);")))
    out.append(("virtual table of its own", "refused", lambda p: edit(p, "CREATE VIRTUAL TABLE notes USING fts5(x);")))
    # Partial schemas of our own: brought up to date.
    for t in ("OPRSTAT", "LIABILITIES", "ASSETS", "SenAna", "LOAN", "SCHEDULE", "BreakEven"):
        out.append((f"our table {t} missing", "restored", lambda p, t=t: edit(p, f"DROP TABLE {t};")))
    for col in ("cyear", "figr", "method"):
        out.append((f"CMPINFO without {col}", "restored",
                    lambda p, c=col: edit(p, f"ALTER TABLE CMPINFO DROP COLUMN {c};")))
    out.append(("older version, tables missing", "restored",
                lambda p: edit(p, "DROP TABLE REPCURLIA; DROP TABLE PROFITABILITY; PRAGMA user_version = 0;")))
    out.append(("statistics of SQLite", "restored",
                lambda p: edit(p, "ANALYZE;")))
    out.append(("untouched", "restored", lambda p: None))
    # Broken or foreign files.
    for n in range(4):
        def cut(p, n=n):
            data = open(p, "rb").read()
            open(p, "wb").write(data[: rng.randrange(0, len(data) - 4096)])
        out.append((f"truncated {n}", "refused", cut))

        def noise(p, n=n):
            data = bytes(rng.randrange(256) for _ in range(rng.randrange(0, 12000)))
            open(p, "wb").write((b"SQLite format 3\0" if n % 2 else b"") + data)
        out.append((f"random bytes {n}", "refused", noise))
    for v in (OUR_VERSION + 1, 99):
        out.append((f"newer version {v}", "refused", lambda p, v=v: edit(p, f"PRAGMA user_version = {v};")))
    for app in (0, 0x12345678):
        out.append((f"application id {app:#x}", "refused", lambda p, a=app: edit(p, f"PRAGMA application_id = {a};")))

    def damaged(p):
        data = bytearray(open(p, "rb").read())
        page = rng.randrange(1, len(data) // 4096)
        data[page * 4096: page * 4096 + 4096] = bytes(rng.randrange(256) for _ in range(4096))
        data[page * 4096] = 7
        open(p, "wb").write(bytes(data))
    out.append(("damaged page", "refused", damaged))
    out.append(("empty file", "refused", lambda p: open(p, "wb").close()))
    return out


def main():
    cli = os.path.abspath(sys.argv[1])
    rng = random.Random(19)
    work = tempfile.mkdtemp(prefix="hostile-restore-")
    live_home = os.path.join(work, "live")
    run = lambda home, *a: subprocess.run([cli, "--home", home, *a], capture_output=True, text=True, timeout=300)
    assert run(live_home, "init").returncode == 0
    assert run(live_home, "sample").returncode == 0
    live_db = os.path.join(live_home, "Data", "VAVOR.mdb")
    counts = {"refused": 0, "restored": 0, "upgraded": 0}
    faults = []
    for n, (name, expected, make) in enumerate(cases(rng)):
        source = os.path.join(work, f"VAVOR{n}.mdb")
        shutil.copy(live_db, source)
        make(source)
        home = os.path.join(work, f"home{n}")
        shutil.copytree(live_home, home)
        db = os.path.join(home, "Data", "VAVOR.mdb")
        before = open(db, "rb").read()
        files = sorted(os.listdir(os.path.join(home, "Data")))
        r = run(home, "restore", source)
        said = (r.stderr or r.stdout).strip().splitlines()[0] if (r.stderr or r.stdout).strip() else ""
        if r.returncode == 0:
            con = sqlite3.connect(db)
            sound = con.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
            kinds = con.execute("SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view')").fetchall()
            con.close()
            outcome = "upgraded" if expected == "restored" and name != "untouched" and "statistics" not in name \
                else "restored"
            if not sound or kinds:
                faults.append(f"{name}: restored but unsound ({kinds})")
        else:
            outcome = "refused"
            if open(db, "rb").read() != before:
                faults.append(f"{name}: refused but the live database changed")
            if sorted(os.listdir(os.path.join(home, "Data"))) != files:
                faults.append(f"{name}: refused but left files behind")
            if "***" in r.stderr or "sqlite" in r.stderr.lower():
                faults.append(f"{name}: raw SQLite text: {said}")
        counts[outcome] += 1
        if (outcome == "refused") != (expected == "refused"):
            faults.append(f"{name}: expected {expected}, was {outcome}: {said}")
        print(f"{outcome:9} {name}: {said[:150]}")
    total = sum(counts.values())
    print(f"\n{total} files: {counts['refused']} refused, {counts['upgraded']} upgraded, "
          f"{counts['restored']} restored unchanged; {len(faults)} faults")
    for f in faults:
        print("FAULT", f)
    shutil.rmtree(work)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
