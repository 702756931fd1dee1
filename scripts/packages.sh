# The Debian 12 packages Lurovan needs, by what for; sourced by setup.sh,
# run.sh and test.sh, which install them with install-packages.sh.

# Running the programs built from source, beyond what building them brings:
# the window's font.
lurovan_run_packages=(fonts-dejavu-core)

# Building the programs (libcsv-dev reads the phoneword window's lists,
# libxxhash-dev checks the word index, libxcb1-dev lets the classic window
# talk to X),
# their word data, icons and manual pages, and the Debian package (dpkg-dev).
lurovan_build_packages=(
  cmake ninja-build g++ pkg-config
  wamerican scowl libphonenumber-dev nlohmann-json3-dev libcsv-dev libxxhash-dev
  qt6-base-dev libxcb1-dev librsvg2-bin imagemagick dpkg-dev
)

# Building and running the tests and the benchmarks: the test frameworks, a
# virtual X server, window managers, a Wayland compositor and the
# accessibility bus for the desktop tests, the validators of the packaging
# tests, and clang for the sanitizer and fuzz builds and the format check.
lurovan_test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils
  openbox icewm dbus at-spi2-core python3-pyatspi weston qt6-wayland
  desktop-file-utils appstream lintian man-db
  clang libclang-rt-14-dev llvm clang-format
)
