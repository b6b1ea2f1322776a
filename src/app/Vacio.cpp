// placeholder until the start-up lands
