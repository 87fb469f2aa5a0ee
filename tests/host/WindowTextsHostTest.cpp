// Tests are added here as the behaviour is built.
