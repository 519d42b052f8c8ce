#!/usr/bin/python3
"""Sets the package code and the times of a Windows Installer package in place.

    msi-summary.py PACKAGE.msi PACKAGE_CODE EPOCH_SECONDS

wixl (msitools 0.101, Debian 12) gives every package a random package code and
stamps its summary information with the time of the build, and reads neither
its input nor SOURCE_DATE_EPOCH for them; two builds of the same files then
differ. This writes PACKAGE_CODE (a UUID) as the summary information's
revision number, EPOCH_SECONDS (seconds since 1970, UTC) as its creation and
last-saved times (and last-printed time, where present), and the same time
into every entry of the compound file's directory that carries a time. Only
bytes of equal length are overwritten: the file keeps its size and layout.

Exits 1 with one line on standard error when the file is not a compound file
or has no summary information with these properties; the file is then left
as it was.
"""

import struct
import sys
import uuid

FREE_OR_END = 0xFFFFFFFA  # FAT values from here up end a chain
SUMMARY_NAME = "\x05SummaryInformation"
PID_REVNUMBER, PID_LASTPRINTED, PID_CREATE_DTM, PID_LASTSAVE_DTM = 9, 11, 12, 13
VT_LPSTR, VT_FILETIME = 30, 64
# 100-ns intervals between 1601-01-01 (FILETIME's origin) and 1970-01-01.
EPOCH_AS_FILETIME = 116444736000000000


class Fault(Exception):
    pass


def u32(data, offset):
    if offset + 4 > len(data):
        raise Fault("the file ends inside its structure")
    return struct.unpack_from("<I", data, offset)[0]


class CompoundFile:
    def __init__(self, data):
        if data[:8] != bytes.fromhex("d0cf11e0a1b11ae1"):
            raise Fault("not a compound file (no OLE signature)")
        self.data = data
        self.sector_size = 1 << struct.unpack_from("<H", data, 30)[0]
        self.mini_size = 1 << struct.unpack_from("<H", data, 32)[0]
        self.mini_cutoff = u32(data, 56)
        self.fat = self._read_fat()

    def offset(self, sector):
        return (sector + 1) * self.sector_size

    def _read_fat(self):
        data, size = self.data, self.sector_size
        fat_sectors = list(struct.unpack_from("<109I", data, 76))
        difat, count = u32(data, 68), u32(data, 72)
        for _ in range(count):
            if difat >= FREE_OR_END:
                break
            entries = struct.unpack_from("<%dI" % (size // 4), data, self.offset(difat))
            fat_sectors += entries[:-1]
            difat = entries[-1]
        fat = []
        for sector in fat_sectors[: u32(data, 44)]:
            fat += struct.unpack_from("<%dI" % (size // 4), data, self.offset(sector))
        return fat

    def chain(self, start, fat):
        sectors, seen = [], set()
        while start < FREE_OR_END:
            if start in seen or start >= len(fat):
                raise Fault("a sector chain loops or leaves the file")
            seen.add(start)
            sectors.append(start)
            start = fat[start]
        return sectors

    def directory(self):
        """(name, file offset of the 128-byte entry) for every entry."""
        entries = []
        for sector in self.chain(u32(self.data, 48), self.fat):
            base = self.offset(sector)
            for at in range(base, base + self.sector_size, 128):
                length = struct.unpack_from("<H", self.data, at + 64)[0]
                name = self.data[at : at + max(length - 2, 0)].decode("utf-16-le", "replace")
                entries.append((name, at))
        return entries

    def segments(self, entry):
        """The file offsets and lengths that hold an entry's stream, in order."""
        start, size = struct.unpack_from("<IQ", self.data, entry + 116)
        if size < self.mini_cutoff:
            root = self.directory()[0][1]
            root_sectors = self.chain(u32(self.data, root + 116), self.fat)
            mini_fat = []
            for sector in self.chain(u32(self.data, 60), self.fat):
                mini_fat += struct.unpack_from(
                    "<%dI" % (self.sector_size // 4), self.data, self.offset(sector))
            per_sector = self.sector_size // self.mini_size
            places = []
            for mini in self.chain(start, mini_fat):
                sector = root_sectors[mini // per_sector]
                places.append(self.offset(sector) + (mini % per_sector) * self.mini_size)
            unit = self.mini_size
        else:
            places = [self.offset(s) for s in self.chain(start, self.fat)]
            unit = self.sector_size
        out, left = [], size
        for place in places:
            out.append((place, min(unit, left)))
            left -= unit
            if left <= 0:
                break
        if left > 0:
            raise Fault("a stream is longer than its chain")
        return out


def patch_summary(cfb, out, package_code, filetime):
    entry = next((at for name, at in cfb.directory() if name == SUMMARY_NAME), None)
    if entry is None:
        raise Fault("no summary information stream")
    segments = cfb.segments(entry)
    stream = b"".join(cfb.data[at : at + n] for at, n in segments)

    def file_offset(position):
        for at, n in segments:
            if position < n:
                return at + position
            position -= n
        raise Fault("a property lies beyond its stream")

    def put(position, value):
        for i, byte in enumerate(value):
            out[file_offset(position + i)] = byte

    section = u32(stream, 44)
    count = u32(stream, section + 4)
    properties = {}
    for i in range(count):
        pid, where = struct.unpack_from("<II", stream, section + 8 + 8 * i)
        properties[pid] = section + where
    for pid in (PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM):
        if pid not in properties:
            raise Fault("the summary information has no property %d" % pid)

    code = ("{%s}" % str(uuid.UUID(package_code)).upper()).encode("ascii") + b"\0"
    at = properties[PID_REVNUMBER]
    if u32(stream, at) != VT_LPSTR or u32(stream, at + 4) != len(code):
        raise Fault("the revision number is not a package code of %d bytes" % len(code))
    put(at + 8, code)
    for pid in (PID_LASTPRINTED, PID_CREATE_DTM, PID_LASTSAVE_DTM):
        if pid in properties:
            at = properties[pid]
            if u32(stream, at) != VT_FILETIME:
                raise Fault("property %d of the summary information is not a time" % pid)
            put(at + 4, struct.pack("<Q", filetime))


def patch_directory(cfb, out, filetime):
    stamp = struct.pack("<Q", filetime)
    for _, at in cfb.directory():
        for field in (at + 100, at + 108):  # creation and modification times
            if any(cfb.data[field : field + 8]):
                out[field : field + 8] = stamp


def main(argv):
    if len(argv) != 4:
        print("usage: msi-summary.py PACKAGE.msi PACKAGE_CODE EPOCH_SECONDS", file=sys.stderr)
        return 2
    path, package_code, seconds = argv[1:]
    try:
        filetime = EPOCH_AS_FILETIME + int(seconds) * 10_000_000
        with open(path, "rb") as f:
            data = f.read()
        cfb = CompoundFile(data)
        out = bytearray(data)
        patch_summary(cfb, out, package_code, filetime)
        patch_directory(cfb, out, filetime)
    except (Fault, ValueError, struct.error) as fault:
        print("msi-summary: %s: %s" % (path, fault), file=sys.stderr)
        return 1
    with open(path, "r+b") as f:
        f.write(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
