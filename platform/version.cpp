namespace platform { int Version() { return 1; } }
