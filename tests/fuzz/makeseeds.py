#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets: small valid datasets of
every stored cell type and header form, laid out field by field as the
reader expects (little-endian), the DL files of testdata/dl, number lists,
settings files and text files, each in its target's input layout (see the
comment at the top of each fuzz_<target>.cpp). Run from anywhere; rewrites
corpus/<target> of the targets it knows."""
import os
import sqlite3
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

BYTE, BOOLEAN, SMALLINT, SINGLE, EXTENDED, SET, INTEGER, NODELIST, SPARSE = 1, 2, 5, 7, 11, 13, 17, 18, 19


def shorttext(s):
    b = s.encode("cp1252")
    return bytes([len(b)]) + b


def header(dt, sizes, title="seed", labels=None, form="dated", code=3):
    """labels: per dimension a list of texts or None."""
    labels = ((labels or []) + [None] * len(sizes))[: len(sizes)]
    out = b""
    if form == "dated":
        out += shorttext("DATE:") + struct.pack("<5h", 24, 3, 5, 3, code)
    elif form == "vtr61":
        out += shorttext("vtr61")
        code = 0
    else:
        code = 0
    out += bytes([dt]) + struct.pack("<h", len(sizes))
    out += b"".join(struct.pack("<i" if form == "vtr61" else "<h", s) for s in sizes)
    out += shorttext(title)
    out += bytes(1 if l else 0 for l in labels)
    for l in labels:
        if not l:
            continue
        for t in l:
            if code in (0, 1):
                w = 10 if code == 0 else 20
                b = shorttext(t)
                out += b + b"\0" * (w - len(b))
            elif code == 2:
                b = t.encode("cp1252")
                out += struct.pack("<H", len(b)) + b
            else:
                b = t.encode("utf-16-le")
                out += struct.pack("<H", len(b)) + b
    return out


def extended(v):
    if v == 0:
        return b"\0" * 10
    sign = 0x8000 if v < 0 else 0
    v = abs(v)
    e = v.bit_length() - 1
    return struct.pack("<QH", v << (63 - e), sign | (e + 16383))


def body(dt, rows):
    out = b""
    for r in rows:
        if dt == SINGLE:
            out += struct.pack("<%df" % len(r), *r)
        elif dt in (BYTE, BOOLEAN):
            out += bytes(int(x) for x in r)
        elif dt == SMALLINT:
            out += struct.pack("<%dh" % len(r), *map(int, r))
        elif dt == INTEGER:
            out += struct.pack("<%di" % len(r), *map(int, r))
        elif dt == EXTENDED:
            out += b"".join(extended(int(x)) for x in r)
        elif dt == NODELIST:
            alters = [j + 1 for j, x in enumerate(r) if x > 0]
            out += struct.pack("<i", len(alters)) + b"".join(struct.pack("<i", a) for a in alters)
        elif dt == SPARSE:
            alters = [j + 1 for j, x in enumerate(r) if x > 0]
            out += struct.pack("<i", len(alters)) + b"".join(struct.pack("<if", a, 1.0) for a in alters)
        elif dt == SET:
            bits = 0
            for j, x in enumerate(r):
                if x > 0:
                    bits |= 1 << (j + 1)
            out += bits.to_bytes(32, "little")
    return out


GRAPH = [[0, 1, 1, 0], [1, 0, 1, 0], [1, 1, 0, 1], [0, 0, 1, 0]]
LEVEL2 = [[0, 2, 0, 0], [0, 0, 3, 0], [1, 0, 0, 0], [0, 0, 0, 0]]
NAMES = ["ANNA", "BEN", "CARLA", "DAN"]


def datasets():
    yield "single-labels", header(SINGLE, [4, 4], labels=[NAMES, NAMES, None]), body(SINGLE, GRAPH)
    yield "single-stack", header(SINGLE, [4, 4, 2], labels=[NAMES, None, ["FRIEND", "HELP"]], code=2), body(SINGLE, GRAPH + LEVEL2)
    yield "byte", header(BYTE, [4, 4]), body(BYTE, GRAPH)
    yield "smallint-code1", header(SMALLINT, [4, 4], labels=[NAMES, NAMES], code=1), body(SMALLINT, LEVEL2)
    yield "integer-untagged", header(INTEGER, [4, 4], labels=[NAMES, NAMES], form="untagged"), body(INTEGER, GRAPH)
    yield "extended", header(EXTENDED, [4, 4]), body(EXTENDED, LEVEL2)
    yield "nodelist", header(NODELIST, [4, 4, 2]), body(NODELIST, GRAPH + LEVEL2)
    yield "sparse", header(SPARSE, [4, 4]), body(SPARSE, GRAPH)
    yield "vtr61", header(SINGLE, [3, 2], form="vtr61"), body(SINGLE, [[1, 2, 3], [4, 5, 6]])
    yield "rectangular-code0", header(SINGLE, [3, 2], labels=[["X", "Y", "Z"], ["R1", "R2"]], code=0), body(SINGLE, [[1.5, -2, 0], [7, 8, 9]])
    yield "boolean", header(BOOLEAN, [4, 4]), body(BOOLEAN, GRAPH)
    yield "set", header(SET, [4, 4]), body(SET, GRAPH)


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def piece(b):
    return struct.pack("<H", len(b)) + b


def clean(*targets):
    out = []
    for t in targets:
        d = os.path.join(HERE, "corpus", t)
        if os.path.isdir(d):
            for f in os.listdir(d):
                os.remove(os.path.join(d, f))
        out.append(d)
    return out


def dlseeds():
    dl = os.path.join(HERE, "..", "..", "testdata", "dl")
    values = open(os.path.join(dl, "datafile-values.txt"), "rb").read()
    for name in sorted(os.listdir(dl)):
        if name == "datafile-values.txt":
            continue
        text = open(os.path.join(dl, name), "rb").read()
        text = text.replace(b"datafile-values.txt", b"values.txt")
        yield os.path.splitext(name)[0], text, values
    yield "lowerhalf-crlf", b"DL N=3 FORMAT=LOWERHALF\r\nLABELS:\r\nA,B,C\r\nDATA:\r\n1\r\n2 1\r\n3 4 1\r\n", b""
    yield "nodelist", b"DL N=3 FORMAT=NODELIST1\nDATA:\n1 2 3\n2 3\n", b""
    yield "edgelist", b"dl n=4 format=edgelist1\nlabels embedded\ndata:\nA B 1\nB C 2\nC D 1.5\n", b""
    # Headers whose cells the data cannot name, a NUL in a header, and short
    # lines of many matrices.
    yield "blockmatrix-huge", b"DL N=32767 FORMAT=BLOCKMATRIX\nDATA:\n1\n", b""
    yield "nodelist2-huge", b"DL NR=32767 NC=32767 FORMAT=NODELIST2\nDATA:\n1 32767\n", b""
    yield "header-nul", b"DL N\0=2\nDATA:\n1 2\n3 4\n", b""
    yield "edgearray-shortlines", b"DL N=3 NM=40 FORMAT=EDGEARRAY1\nDATA:\n1 2 1 2\n2 3\n1 2 5\n", b""
    # Nodes past those declared, values beyond a single, and data, labels and
    # matrices past or short of what the header declares.
    yield "edgelist1-node7", b"DL N=3 FORMAT=EDGELIST1\nDATA:\n1 2\n7 1\n2 3\n", b""
    yield "edgearray-node0", b"DL N=3 NM=2 FORMAT=EDGEARRAY1\nDATA:\n1 2 1 1\n0 2 1 1\n", b""
    yield "edgelist3-matrix3", b"DL N=2 NM=2 FORMAT=EDGELIST3\nDATA:\n1 2 1\n1 2 3 4\n", b""
    yield "full-beyondsingle", b"DL N=2\nDATA:\n1 1e39\n-1e39 3\n", b""
    yield "full-extravalues", b"DL N=3\nDATA:\n1 2 3 4\n5 6 7 8\n9 10 11 12\n13 14 15 16\n", b""
    yield "labels-extra", b"DL N=2 NM=2\nLABELS:\na b c\nMATRIX LABELS:\nx y z\nDATA:\n1 2\n3 4\n5 6\n7 8\n", b""
    yield "edgelist-absentmatrix", b"DL N=2 NM=2 FORMAT=EDGELIST1\nDATA:\n1 2 5\n", b""


def extraseeds():
    numlist, tokenizers, textfile, settings = clean("numlist", "tokenizers", "textfile", "settings")
    h = header(SINGLE, [4, 4], labels=[NAMES, NAMES])
    b = body(SINGLE, GRAPH)
    lists = [b"1 2 3", b"1-3 5 TO 8 BY 2", b"FIRST 3", b"LAST 2 BY 1", b"ALL NOT 2", b"NONE", b"1 | 5",
             b"fz C 2", b"fz r 1", b"fz D", b"fz 2", b"first - last", b"4 3 TO 1"]
    for k, text in enumerate(lists):
        for v in (k, k + 3, (k * 5 + 11) % 16):
            write(numlist, "list%d-%d" % (k, v), bytes([v, 4, 0]) + piece(text) + piece(h) + b)
    texts = [b"DL N=3\r\nDATA:\r\n1 2 3\r\n", b"a,b;(c)=d\te \"quoted text\" 12 -3.5e2 $1F\n",
             "caf\u00e9 na\u00efve\n".encode("utf-8"), "caf\u00e9\r".encode("cp1252"),
             b"\xef\xbb\xbfline one\nline two &\ncontinued\n"]
    for k, t in enumerate(texts):
        for v in range(4):
            write(tokenizers, "text%d-%d" % (k, v), bytes([v + 4 * k]) + t)
        for v in range(7):
            write(textfile, "text%d-%d" % (k, v), bytes([v]) + t)
    inis = [b"", b"WorkingDir=/home/user/data\nDecimals=3\n[Sub\\Key]\nColumnWidth=10\n",
            b"; comment\r\nName\\s=\\svalue\\n\r\n\r\n[Other]\nx=1\n",
            b"\xef\xbb\xbfA=1\nB=two words\n"]
    for k, ini in enumerate(inis):
        for v, (name, value) in enumerate([(b"Decimals", b"4"), (b"New Name", b" padded "), (b"B", b""),
                                           (b"ColumnWidth", b"line\nbreak")]):
            write(settings, "ini%d-%d" % (k, v), bytes([v]) + piece(ini) + piece(name) + value)


def olderseeds():
    """The older reader-writer (variant byte, header piece, data) and the
    database form (the SQLite file, in the schema the saver makes)."""
    (older,) = clean("tvt5dataset")
    kept = [d for d in datasets() if d[0] in ("single-labels", "single-stack", "integer-untagged",
                                               "smallint-code1", "rectangular-code0", "byte")]
    kept.append(("code2-labels", header(SINGLE, [3, 2, 2], labels=[["X", "Y", "Z"], ["R1", "R2"], ["A", "B"]], code=2),
                 body(SINGLE, [[1, 2, 3], [4, 5, 6], [7, 8, 9], [0, 1, 0]])))
    for k, (name, h, b) in enumerate(kept):
        for v in range(8):
            write(older, "%s-%d" % (name, v), bytes([v + 8 * (k % 4)]) + piece(h) + b)
    (vtrdb,) = clean("vtrdb")
    os.makedirs(vtrdb, exist_ok=True)
    for name, (nr, nc, nm), labelled in [("stack", (3, 4, 2), True), ("plain", (2, 2, 1), False)]:
        fn = os.path.join(vtrdb, name)
        c = sqlite3.connect(fn)
        c.execute("PRAGMA page_size=512")  # small seeds fuzz faster
        c.executescript(
            "CREATE TABLE tbHeader(DatasetName TEXT, DatasetType INTEGER, Title TEXT, Notes TEXT, SimDissim INTEGER,"
            " MissingValue, Binary INTEGER, nRows INTEGER, nCols INTEGER, nLevs INTEGER, DatabaseType TEXT);"
            "CREATE TABLE tbDims(DimIndex INTEGER PRIMARY KEY, Size INTEGER, ModeName TEXT, HasLabels INTEGER,"
            " Labels TEXT);"
            "CREATE TABLE tbLabels(DimIndex INTEGER, Position INTEGER, Label TEXT, PRIMARY KEY(DimIndex, Position));"
            "CREATE TABLE tbData(Level INTEGER PRIMARY KEY, Data BLOB);")
        for k in range(1, nm + 1):
            c.execute("INSERT INTO tbData VALUES(?, ?)",
                      (k, b"".join(struct.pack("<f", 100 * k + 10 * i + j) for i in range(nr) for j in range(nc))))
        for d, (size, mode) in enumerate([(nc, "column"), (nr, "row"), (nm, "relation")], 1):
            labels = ["%s%d" % (mode[0], p) for p in range(1, size + 1)] if labelled and d != 2 else None
            c.execute("INSERT INTO tbDims VALUES(?, ?, ?, ?, ?)",
                      (d, size, mode, 1 if labels else 0, "|".join(labels) if labels else None))
            for p, l in enumerate(labels or [], 1):
                c.execute("INSERT INTO tbLabels VALUES(?, ?, ?)", (d, p, l))
        c.execute("INSERT INTO tbHeader VALUES(?, 1, ?, ?, 0, ?, 0, ?, ?, ?, 'generic.vtrdb')",
                  (name, "Seed", "first,\"second line\"", 3.4e38, nr, nc, nm))
        c.commit()
        c.close()


def bmp(w, h, huge=False):
    row = (w * 3 + 3) & ~3
    pix = b"" if huge else b"".join(bytes([255, 255, 255] * w) + b"\0" * (row - w * 3) for _ in range(h))
    return (b"BM" + struct.pack("<IHHI", 54 + len(pix), 0, 0, 54) +
            struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pix), 2835, 2835, 0, 0) + pix)


def plotclusseeds():
    """Partition indicator datasets (nodes x levels, finest level first) for
    the cluster diagrams, and bitmaps for their review window."""
    (plot,) = clean("plotclus")
    five = [[1, 1, 1], [1, 1, 1], [3, 3, 1], [4, 3, 1], [5, 3, 1]]
    names = ["ann", "bob", "cyd", "dee", "eve"]
    parts = [("five", header(SMALLINT, [3, 5], labels=[["0.5", "1.0", "2.0"], names], code=1), body(SMALLINT, five)),
             ("five-plain", header(SMALLINT, [3, 5]), body(SMALLINT, five)),
             ("cut", header(SMALLINT, [3, 5]), body(SMALLINT, [[1, 1, 0]] + five[1:])),
             ("nolevel", header(SMALLINT, [1, 3]), body(SMALLINT, [[0], [1], [2]]))]
    for name, h, b in parts:
        for v in (2, 4, 10, 12):  # dendrogram and tree diagram, each also reversed
            write(plot, "%s-%d" % (name, v), bytes([v]) + piece(h) + b)
    write(plot, "bitmap", bytes([1]) + bmp(4, 3))
    write(plot, "bitmap-huge", bytes([1]) + bmp(100000, 100000, huge=True))


# The loader variants of datasetloaders.h (datasetloadercount).
LOADERS = 21
MEMBERLIST = 20


def vnaseeds():
    """VNA files: every section, ties alone, commas, looks by tie ends, a
    wide header, and attribute files with and without an id column."""
    (vna,) = clean("vnafile")
    full = (b"*Node data\r\n\"ID\", \"age\"\r\n\"a\" 3\r\n\"b\" \"?\"\r\n"
            b"*Node properties\r\nID x y color shape size labeltext labelsize labelcolor gapx gapy active rimsize rimcolor\r\n"
            b"\"a\" 10 20 255 1 8 \"A a\" 11 0 3 5 -1 1 -16777203\r\n\"b\" 1e9 -4 0 99 1000000 b 0 0 -5 99999 0 7 0\r\n"
            b"*Tie data\r\nFROM TO \"w\" \"v\"\r\n\"a\" \"b\" 2.5 1\r\n\"b\" \"a\" x 1E38\r\n\"a\" \"a\" 1\r\n"
            b"*Tie properties\r\nFROM TO color size headcolor headsize active\r\n\"a\" \"b\" 255 3 0 7 -1\r\n\"b\" \"a\" 0 1 255 9 0\r\n")
    ties = b"*Tie data\nfrom to\nb A\nc b\n? c\nA\n"
    commas = b"*Nodes\nid,g\n\"x y\",1\nz,2\n*ties\nfrom,to,s\n\"x y\",z,4\n*tie p\nfrom to size\nz \"x y\" 3\n"
    wide = b"*Tie data\nfrom to" + b"".join(b" r%d" % c for c in range(300)) + b"\n" + b"a b\n" * 300
    attrs = [b"*Node data\nid age\nb 2\na 1\n", b"*Node data\nage name\n1 a\n", b"*Node data\nid\nq\n"]
    for k, text in enumerate([full, ties, commas, wide]):
        for v in (0, 7, 11 + 8 * (k % 3), 38):
            write(vna, "vna%d-%d" % (k, v), bytes([v]) + piece(text) + attrs[(k + v) % 3])


def multipledlseeds():
    """Lists of three DL files for the Multiple DL import: same sizes, sizes
    that differ, an edge array, labels of matrices, and a header the data
    cannot hold."""
    (multiple,) = clean("importmultipledl")
    full = b"DL N=3\nFORMAT=FULLMATRIX\nDATA:\n0 1 1\n1 0 1\n1 1 0\n"
    two = b"DL N=3 NM=2\nMATRIX LABELS:\nlike help\nDATA:\n" + b"0 1 0\n" * 6
    labels = b"DL N=3\nLABELS:\nA,B,C\nDATA:\n1 2 3\n4 5 6\n7 8 9\n"
    edges = b"DL N=3 FORMAT=EDGELIST1\nDATA:\n1 2\n2 3 2.5\n"
    lists = [("same", full, two, labels), ("sizes", full, b"DL NR=2 NC=3\nDATA:\n1 2 3\n4 5 6\n", full),
             ("edgearray", full, b"DL N=2 FORMAT=EDGEARRAY1\nDATA:\n1 2\n", labels),
             ("edgelist", edges, full, two), ("short", full, b"DL N=32767\nDATA:\n1 2 3\n", full),
             ("badnode", full, b"DL N=3 FORMAT=EDGELIST1\nDATA:\n1 2\n7 1\n", full)]
    for name, a, b, c in lists:
        for v in range(4):
            write(multiple, "%s-%d" % (name, v), bytes([v]) + piece(a) + piece(b) + c)


def batchseeds():
    """Command files of the drawing program: every command of its table,
    each with plausible and with broken arguments, after "loadvna net.vna"
    (the harness writes that network), then a few whole runs."""
    (batch,) = clean("batchfile")
    load = b"loadvna net.vna\r\n"
    commands = [
        ("unknown", [b"unknown", b"unk x y"]),
        ("loadv", [b"openvna net.vna", b"loadvna missing.vna", b"loadvna", b"loadv fz.txt"]),
        ("savemeta", [b"savemeta pic.emf", b"savemeta"]),
        ("nodesize", [b"nodesize 12"]),
        ("nodeshape", [b"nodeshape 2"]),
        ("nodecolor", [b"nodecolor 255"]),
        ("labelsize", [b"labelsize 9"]),
        ("imd", [b"imd", b"imd extra words"]),
        ("savevantornet", [b"savevantornet out", b"savevantornet"]),
        ("savevtratt", [b"savevtratt attrs", b"savevantoratt"]),
        ("lay", [b"layout", b"runlayout now"]),
        ("colorbyattr", [b"colorbyattr group", b"colornodesbyattr \"age\"", b"color_node_by_attr nothing"]),
        ("close", [b"close", b"quit\r\nlayout"]),
        ("savejpg", [b"savejpg pic.jpg", b"savejpg", b"savejpg pic"]),
        ("selectrel", [b"selectrel friend", b"selectrel WORK", b"selectrel none", b"selectrel"]),
        ("drawego", [b"drawego Ann", b"drawego ann", b"drawego Zed", b"drawego"]),
        ("egomeas", [b"egomeas", b"egonetmeas x"]),
        ("outattr", [b"outattr out.txt group age", b"outputattr out", b"outattr", b"outattr o.vna nothing group group"]),
        ("dyadiccon", [b"dyadiccon con.txt", b"outcon", b"outputdyadic ,x"]),
        ("centrality", [b"centrality", b"centrality directed", b"centrality sym"]),
        ("labels", [b"labels on", b"labels off", b"Labels yes", b"labels"]),
        ("limitnodesto", [b"limitnodesto Ann Bob Cat", b"filternodesto Zed", b"limitnodesto"]),
        ("sizebyattr", [b"sizebyattr age 4 30", b"sizebyattr age", b"sizebyattr age 30 4",
                        b"sizenodesbyattr group -5 99999", b"sizebyattr nothing 1 2"]),
        ("savevna", [b"savevna copy.vna", b"savevna"]),
        ("saveties", [b"saveties ties.xml", b"savelinks"]),
        ("savenodes", [b"savenodes nodes.xml", b"savenodes"]),
        ("shapebyattr", [b"shapebyattr group", b"shapenodesby \"age\"", b"shapebyattr"]),
        ("labelbyattr", [b"labelbyattr age", b"labelbyattr group 0", b"labelnodesby age 99", b"labelbyattr none"]),
        ("defaultfolder", [b"defaultfolder .", b"dir nowhere", b"folder"]),
    ]
    for name, lines in commands:
        for k, line in enumerate(lines):
            write(batch, "%s-%d" % (name, k), load + line + b"\r\n")
            if k == 0:
                write(batch, "%s-unloaded" % name, line + b"\n")
    whole = [b"loadvna net.vna", b"selectrel friend", b"sizebyattr age 6 20", b"colorbyattr group",
             b"shapebyattr group", b"labelbyattr age 3", b"labels on", b"layout", b"drawego Bob",
             b"egomeas", b"centrality", b"outattr attrs.txt", b"dyadiccon", b"savevna copy.vna",
             b"loadvna copy.vna", b"savejpg pic.jpg", b"close"]
    write(batch, "whole-run", b"\n".join(whole) + b"\n")
    write(batch, "whole-commas", b"\r\n".join(w.replace(b" ", b",") for w in whole))
    write(batch, "imd-run", b"loadvna net.vna\nimd\nsavevna after.vna\nsavejpg imd.jpg\n")
    write(batch, "empty", b"")
    write(batch, "blanks", b"\n \n\t\n,\n")


def main():
    pair, single = clean("dataset", "vtrfile")
    for k, (name, h, b) in enumerate(datasets()):
        # Each dataset with two loader variants, so every loader has seeds.
        for v in (2 * k, 2 * k + 1):
            write(pair, "%s-%d" % (name, v % LOADERS), bytes([v % LOADERS]) + struct.pack("<H", len(h)) + h + b)
            write(single, "%s-%d" % (name, v % LOADERS), bytes([v % LOADERS]) + h + b)
        if name in ("nodelist", "single-labels", "byte"):
            write(pair, "%s-%d" % (name, MEMBERLIST), bytes([MEMBERLIST]) + struct.pack("<H", len(h)) + h + b)
    dlfile, importdl = clean("dlfile", "importdl")
    for k, (name, text, values) in enumerate(dlseeds()):
        for v in range(4):
            write(dlfile, "%s-%d" % (name, v), bytes([v + 4 * k]) + piece(text) + values)
        # Variant 3 with the next bit set: the DL dataset class.
        write(dlfile, "%s-class" % name, bytes([7]) + piece(text) + values)
        write(importdl, name, bytes([1 + k % 3]) + piece(text) + values)
    extraseeds()
    olderseeds()
    plotclusseeds()
    vnaseeds()
    multipledlseeds()
    batchseeds()


if __name__ == "__main__":
    main()
