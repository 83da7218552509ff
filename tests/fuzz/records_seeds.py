"""The target makes its own records. libFuzzer allows inputs as long as its longest seed, so this one makes room."""
import sys
from pathlib import Path

Path(sys.argv[1], 'room').write_bytes(bytes(100_000))
