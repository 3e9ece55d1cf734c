#!/usr/bin/env python3
"""The resources of newton.exe: the icon drawn by packaging/windows/make_icon.py, the
version information in Italian and the manifest.

The committed icon must be what the script draws now (the script is its source); its
images must be in the program's resource section, with the version information (the
product, the version and the Italian description, in UTF-16) and the manifest (asInvoker,
and no activeCodePage, which would change the C runtime's conversions).

check_resources.py OBJDUMP PROGRAM MAKE_ICON ICON VERSION
"""
import os
import re
import struct
import subprocess
import sys
import tempfile


def resource_bytes(objdump, program):
    """The bytes of the .rsrc section, from objdump's hexadecimal dump."""
    dump = subprocess.run([objdump, "-s", "-j", ".rsrc", program], stdout=subprocess.PIPE, check=True).stdout.decode()
    data = bytearray()
    for line in dump.splitlines():
        m = re.match(r"^ [0-9a-f]+ ((?:[0-9a-f]{2,8} ){1,4})", line + " ")
        if m:
            data += bytes.fromhex(m.group(1).replace(" ", ""))
    return bytes(data)


def icon_images(icon):
    count = struct.unpack_from("<HHH", icon)[2]
    images = []
    for k in range(count):
        size, offset = struct.unpack_from("<II", icon, 6 + 16 * k + 8)
        images.append(icon[offset:offset + size])
    return images


def main():
    objdump, program, make_icon, icon_file, version = sys.argv[1:6]
    failures = []
    with open(icon_file, "rb") as f:
        icon = f.read()
    with tempfile.TemporaryDirectory() as scratch:
        drawn = os.path.join(scratch, "newton.ico")
        subprocess.run([sys.executable, make_icon, drawn], check=True)
        with open(drawn, "rb") as f:
            if f.read() != icon:
                failures.append("%s is not what %s draws: run it again and commit the icon" % (icon_file, make_icon))
    resources = resource_bytes(objdump, program)
    if not resources:
        failures.append("no resource section in %s" % program)
    for k, image in enumerate(icon_images(icon)):
        if image not in resources:
            failures.append("image %d of the icon is not in the program" % k)
    for text in ("041004B0", "newton", version, "Integrazione numerica di una funzione di una variabile"):
        if text.encode("utf-16-le") not in resources:
            failures.append("no %r in the version information" % text)
    if b'level="asInvoker"' not in resources:
        failures.append("no manifest asking for asInvoker")
    if b"activeCodePage" in resources:
        failures.append("the manifest sets a code page")
    for f in failures:
        print("FAILED: " + f)
    print("resources: %d bytes, icon of %d images, version information, manifest; %d failures" %
          (len(resources), len(icon_images(icon)), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
