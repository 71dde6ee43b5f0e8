# Writes SCRIPT: the program's WebAssembly (WASM) as a script that hands its bytes to the module
# before barnvent.js starts, for a page opened from disk.
file(READ ${WASM} hex HEX)
file(WRITE ${SCRIPT} "'use strict';\n// barnvent's program, for a page opened from disk (written by the build from barnvent.wasm).\n"
    "(() => {\n    const hex = '${hex}';\n"
    "    const bytes = new Uint8Array(hex.length / 2);\n"
    "    for (let at = 0; at < bytes.length; ++at) bytes[at] = parseInt(hex.substr(at * 2, 2), 16);\n"
    "    window.Module.wasmBinary = bytes;\n})();\n")
